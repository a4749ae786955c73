// Links every object of the rules' libraries against the core alone (see
// CMakeLists.txt): nothing runs; that it links is the check.
int main() { return 0; }
