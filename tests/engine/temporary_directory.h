// A fresh directory for one test, named after the test and removed with
// everything in it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace Vestrel::Testing {

// Creates an empty directory on construction and deletes it with its content on destruction, so it
// must outlive whatever keeps files open in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "outside-a-test";
        for (char& c : name) {
            // Names of parameterised tests contain slashes, which would turn into nested folders.
            if (c == '/') c = '-';
        }
        // The object's address tells apart two directories alive in the same test.
        _path = std::filesystem::temp_directory_path() /
                ("vestrel-" + name + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Process ids and addresses recur, so leftovers under this name are cleared first.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code error;
        // The error_code form reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(_path, error);
    }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Vestrel::Testing
