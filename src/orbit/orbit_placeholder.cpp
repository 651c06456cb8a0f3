// orbit subsystem.
namespace n4 {}
