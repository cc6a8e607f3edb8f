// A fresh folder holding a copy of the products, as a user's install folder would:
// Quorvel.scr, optionally Quorvel.dll, optionally a Quorvel.ini. Removed again with
// everything in it when the test is done.
#pragma once

#include <string>

namespace quorvel::test {

class InstallFolder {
 public:
  enum Renderer { WithRenderer, WithoutRenderer };
  explicit InstallFolder(Renderer renderer = WithRenderer);
  InstallFolder(const InstallFolder&) = delete;
  InstallFolder& operator=(const InstallFolder&) = delete;
  ~InstallFolder();

  const std::string& Path() const { return path_; }  // with a trailing backslash
  std::string Scr() const { return path_ + "Quorvel.scr"; }
  std::string Ini() const { return path_ + "Quorvel.ini"; }

  // Writes a fresh Quorvel.ini with the three keys in the dialog's order; values as
  // Shift-JIS bytes.
  void WriteSettings(const std::string& mode, const std::string& repeatTrack, const std::string& file) const;
  // Copies a file into the folder under `name`; returns its full path.
  std::string Put(const std::string& source, const std::string& name) const;

 private:
  std::string path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
std::string ReadBytes(const std::wstring& path);

}  // namespace quorvel::test
