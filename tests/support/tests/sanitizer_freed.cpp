// Reads freed memory, for the test that sees a program's ASan report kept.
#include <cstdio>

int main(int argc, char **)
{
    int *values = new int[4]{1, 2, 3, 4};
    delete[] values;
    std::printf("%d\n", values[argc]);
    return 0;
}
