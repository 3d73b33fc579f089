#pragma once
// Records of the platform's master database that the program keeps.
#include <cstdint>
#include <string>

// A business database of the master database: its id and name.
struct CZarnCMDBopDBInfo {
    int32_t DatabaseId = 0;
    std::string DatabaseName;
};
