// What the test programs' sources include most: GoogleTest, the standard headers and the platform
// headers every screen test uses, precompiled once for every test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
