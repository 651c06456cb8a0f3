// control subsystem.
namespace n4 {}
