// The http_* built-ins (http_get, http_get_file, http_post_string, http_request and the two
// cross-origin ones), registered with the file built-ins.
#pragma once

namespace runner
{

void InitHttpFunctions();

}  // namespace runner
