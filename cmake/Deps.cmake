# Every library the project links, found once. vorna::deps carries them for the platform layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VDEP REQUIRED IMPORTED_TARGET
  sqlite3 libpq cairo cairo-pdf cairo-png pangocairo libjpeg zlib libcurl libqpdf xlsxwriter libxml-2.0)
find_package(nlohmann_json REQUIRED)
add_library(vorna_deps INTERFACE)
target_link_libraries(vorna_deps INTERFACE PkgConfig::VDEP nlohmann_json::nlohmann_json)
add_library(vorna::deps ALIAS vorna_deps)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
