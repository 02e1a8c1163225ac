// The event handlers of a benchmark, bound as the loader binds a game's: handler i is row i of a
// game function table (code index i) in the event form, and the loader's code hooks give each
// handler record loaded while the binding lives (CObjectEvent::Load) a code entry bound to its
// row, which the dispatcher runs through ExecuteEventCode. Going, the binding frees the entries
// and removes the table and the hooks.
#pragma once

#include "Files/Code/CCode.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/EventCodeBinding.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace bench
{

class BoundHandlers
{
public:
    explicit BoundHandlers(std::initializer_list<runner::GameEventFunction> handlers)
        : names_(handlers.size()), slots_(handlers.size()), rows_(handlers.size())
    {
        int i = 0;
        for (const runner::GameEventFunction handler : handlers)
        {
            // Event rows, not scripts: no name begins with "kfl_Script". The slot holds
            // 100000 + row index, as before the loader binds it.
            names_[i] = "gml_Object_bench_Event_" + std::to_string(i);
            slots_[i] = {names_[i].c_str(), 100000 + i};
            rows_[i] = {names_[i].c_str(), runner::AsGameFunction(handler), &slots_[i]};
            ++i;
        }
        table_.codeCount = i;
        table_.rows = rows_.data();
        runner::Code_SetGameFunctionTable(&table_);
        runner::BindEventCodeToCodeTable();
    }
    ~BoundHandlers()
    {
        runner::g_eventCodeHooks = runner::EventCodeHooks{};
        runner::Code_FreeTable();
        runner::Code_SetGameFunctionTable(nullptr);
    }
    BoundHandlers(const BoundHandlers&) = delete;
    BoundHandlers& operator=(const BoundHandlers&) = delete;

private:
    // Sized once: the rows point into the names and slots.
    std::vector<std::string> names_;
    std::vector<runner::NameIdSlot> slots_;
    std::vector<runner::GameFunctionRow> rows_;
    runner::GameFunctionTable table_{};
};

}  // namespace bench
