// stats subsystem.
namespace n4 {}
