// search subsystem.
namespace n4 {}
