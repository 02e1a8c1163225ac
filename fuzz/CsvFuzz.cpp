// libFuzzer entry: feeds arbitrary bytes to load_csv's table reader and through the grid that the
// game reads (a ds grid of string cells), reads every cell of it and destroys it. Any crash,
// sanitizer report, hang or allocation beyond the fuzzer's limit is a fault: a grid costs what
// its text holds.
#include "Files/Code/RValue.h"
#include "Files/Function/Function_FileInternal.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int32_t grid = runner::CSV_TextToGrid(text, "fuzz.csv");
    if (grid < 0)
    {
        return 0;
    }
    const runner::CDS_Grid* cells = runner::DS_GridTable().Get(grid);
    size_t bytes = 0;
    for (int row = 0; row < cells->Height(); ++row)
    {
        for (int column = 0; column < cells->Width(); ++column)
        {
            runner::RValue value{};
            runner::DS_GridRead(&value, grid, column, row, false);
            if (runner::GetValueKind(&value) == runner::kKindString)
            {
                bytes += std::string_view(runner::GetValueString(&value)).size();
            }
            runner::FreeValue(&value);
        }
    }
    (void)bytes;
    runner::DS_GridTable().Destroy(grid);
    return 0;
}
