// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_FILEIO_TEMPFOLDER_H
#define TKV_TESTS_FILEIO_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fileiotest {

// A fresh folder below the test's temporary folder, removed with all it
// holds when the test ends.
class TTempFolder
{
public:
    TTempFolder()
    {
        std::string pattern = testing::TempDir() + "tkv-fileio-XXXXXX";
        if (::mkdtemp(&pattern[0]))
            m_path = pattern;
        EXPECT_FALSE(m_path.empty());
    }
    ~TTempFolder()
    {
        if (!m_path.empty())
            ::nftw(m_path.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    static int Remove(const char* path, const struct stat*, int, struct FTW*)
    {
        return ::remove(path);
    }

    std::string m_path;
};

inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, hidden ones too, sorted.
inline std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fileiotest

#endif
