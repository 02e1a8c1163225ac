// libFuzzer entry: feeds arbitrary bytes to the CSV reader of load_csv and reads every cell of
// the grid it builds. Any crash, sanitizer report or hang is a fault.
#include "Platform/Csv.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<runner::CsvGrid> grid = runner::CSV_ReadGrid(text);
    if (grid)
    {
        size_t bytes = 0;
        for (int row = 0; row < grid->rows; ++row)
        {
            for (int column = 0; column < grid->columns; ++column)
            {
                const std::optional<std::string>& cell = grid->Cell(column, row);
                bytes += cell ? cell->size() : 0;
            }
        }
        (void)bytes;
    }
    return 0;
}
