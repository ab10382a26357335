// Showing laid-out pages in the preview: each page as a PNG at screen resolution, handed to the
// current screen driver, which returns when its script closes the preview.
#pragma once
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

namespace vorna {

void PreviewPages(const std::string& caption, const std::vector<TReportPage>& pages);

}  // namespace vorna
