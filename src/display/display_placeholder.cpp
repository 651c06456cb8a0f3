// display subsystem.
namespace n4 {}
