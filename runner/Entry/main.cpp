// The runner's program entry: hands the command line and the game logic's function table to the
// runtime's entry.
#include "Entry/RunnerMain.h"
#include "Files/Code/GameFunctionTable.h"

int main(int argc, char** argv)
{
    return runner::RunnerMain(argc, argv, &runner::GameFunctionTable_Init);
}
