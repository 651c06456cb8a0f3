// n4vex: the satellite-orbit simulator.
int main() { return 0; }
