#pragma once
// Builds a data server from fixture text (format: tests/fixtures/README.md):
// the catalog with its users, rights and passwords, one database with the
// data list, every source table of SourceTables.h and their rows.
#include <filesystem>
#include <string>

// Builds (or rebuilds) the server named in the fixture under the data root.
// The whole fixture is checked first: a bad entry throws std::runtime_error
// naming its file and line, and the old server stays as it was. The new
// server is built beside the old one and swapped in whole; a server of which
// a program holds a data lock is not rebuilt (std::runtime_error).
// Returns the server name.
std::string BuildDataServerFromFixture(const std::filesystem::path& fixture);

// Reads and checks the whole fixture as the build does, building nothing.
// Returns the server name; throws as BuildDataServerFromFixture does.
std::string CheckFixture(const std::filesystem::path& fixture);

// The server name of a fixture's [server <name>] line (std::runtime_error
// when the fixture does not start with one).
std::string FixtureServerName(const std::filesystem::path& fixture);
