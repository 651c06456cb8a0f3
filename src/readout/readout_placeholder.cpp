// readout subsystem.
namespace n4 {}
