// Host look-ups through the system's own resolver: the local host name,
// the name of a dotted IPv4 address, the address of a host name, and a
// syntax check of dotted addresses. Failures come back as a result and a
// message, never as an error.
#pragma once

#include <string>

class cDomainNameIP {
public:
  // The local host name, trimmed of blanks, or "<Error>".
  std::string LocalHostName() const;

  // Exactly four parts separated by "."; each, trimmed of blanks, a whole
  // number (an optional sign and digits) between 0 and 255.
  static bool IsValidIP(const std::string &strIP);

  // The host name of a dotted IPv4 address (reverse look-up).
  bool GetHostByIP(const std::string &strIP, std::string &strHost, std::string &strError) const;

  // The first IPv4 address of a host name as four decimal numbers joined by
  // "."; a host with IPv6 addresses only gives its first one in the usual
  // text form.
  bool GetIPByHost(const std::string &strHost, std::string &strIP, std::string &strError) const;
};
