/*
 * Makes a uniquely named directory on construction and deletes its whole tree on destruction;
 * copying is disabled because two owners would remove the same folder.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// A data folder of its own for one benchmark, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "minimart-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, which therefore holds the real name
    // afterwards.
    m_path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};
