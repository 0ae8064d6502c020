// One FTP login and the folder the user is looking at: listing, changing
// folder, fetching a file and sending one. Every step is one libcurl
// transfer to an address built from the server and the folder path, each
// name escaped, so a name from the server's listing can never add a
// command of its own. TLS is used when the server offers it (explicit
// FTPS); Encrypted() says whether the login travelled encrypted.
#pragma once

#include "network/NetTransfer.h"

#include <string>
#include <vector>

namespace Ftp {

// One line of a listing: a folder's name ends in "/".
struct Entry {
  std::string sName;
  bool bFolder = false;
  std::string Shown() const { return bFolder ? sName + "/" : sName; }
};

// The entries of a LIST reply in the Unix ("drwxr-xr-x ... name") or the
// DOS ("01-02-24 10:00AM <DIR> name") form; "." and ".." are dropped, as
// are lines of neither form.
std::vector<Entry> ParseListing(const std::string &sReply);

// The file-list filter of the FTP window: "./" and "../" first, then, in
// the listing's order, every folder and every file whose extension (the text after the last ".")
// fits the type's key: in open mode the upper-cased extension occurs in the
// upper-cased key; in save mode the key contains the upper-cased
// extension. A key of "*" admits every file with an extension.
std::vector<std::string> FilterListing(const std::vector<Entry> &entries, const std::string &sKey, bool bOpenMode);

// The key of an extension pattern: every "*." and then every ";" removed
// ("*.GB;*.gbk" gives "GBgbk"; "*" stays "*").
std::string ExtKey(const std::string &sPattern);

class Session {
public:
  Session(std::string sServer, std::string sUser, std::string sPassword, Net::Options opt = {});

  // Lists the current folder into Entries(). The first call is the login.
  Net::Reply List();
  // Into a sub-folder of the current one / one level up; the folder is
  // listed. A failed listing leaves the current folder as it was.
  Net::Reply Enter(const std::string &sFolder);
  Net::Reply Up();
  bool AtHome() const { return path_.empty(); }
  // "~/" followed by the folders entered, each with "/".
  std::string RemoteDir() const;

  Net::Reply Get(const std::string &sName, const std::string &sLocalPath);
  Net::Reply Put(const std::string &sLocalPath, const std::string &sName);

  const std::vector<Entry> &Entries() const { return entries_; }
  bool Encrypted() const { return bTls_; }
  const std::string &Server() const { return sServer_; }
  // The address of a file (or, with an empty name, of the folder).
  std::string Url(const std::string &sName) const;
  Net::Options &Options() { return opt_; }

private:
  Net::Reply ListAt(const std::vector<std::string> &path);
  std::string sServer_;
  Net::Options opt_;
  std::vector<std::string> path_;
  std::vector<Entry> entries_;
  bool bTls_ = false;
};

// The message of a refused or failed FTP step.
std::string Rejected(const std::string &sServer, const Net::Reply &r);
// The message of any FTP step that did not succeed: a host name that could
// not be looked up and a server that did not answer are told as such; any
// other failure is the server's refusal (Rejected).
std::string Failure(const std::string &sServer, const Net::Reply &r);

} // namespace Ftp
