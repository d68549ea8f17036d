// The smallest shared library there is: the baseline that a command
// library's round trip is measured against.
extern "C" __attribute__((visibility("default"))) int TrivialSet(char *, int) { return 0; }
