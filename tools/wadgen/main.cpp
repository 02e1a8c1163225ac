// wadgen: writes a game data file from one of its built-in recipes.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "usage: wadgen RECIPE OUT | wadgen --list\n");
    return 2;
}
