// Overflows an int, for the test that sees a program's UBSan report kept.
#include <climits>
#include <cstdio>

int main(int argc, char **)
{
    int n = INT_MAX;
    n += argc; // argc keeps the compiler from folding the overflow away
    std::printf("%d\n", n);
    return 0;
}
