// The runner's program entry: hands the command line to the runtime's entry.
#include "Entry/RunnerMain.h"

int main(int argc, char** argv)
{
    return runner::RunnerMain(argc, argv);
}
