// Secrets kept in the desktop keyring (Secret Service or KWallet) through
// QtKeychain, under the service name "ORVAK". Each call waits for its
// keyring job in a local event loop, so the engine sees a plain synchronous
// interface. With no keyring running the job fails: Store returns false and
// nothing is remembered anywhere else (no clear-text fallback file).
#pragma once

#include "platform/SecretStore.h"

class KeychainSecretStore : public SecretStore {
public:
  bool Store(const std::string &sKey, const std::string &sSecret) override;
  std::optional<std::string> Load(const std::string &sKey) override;
  bool Remove(const std::string &sKey) override;

  // The keyring's service name under which every secret is filed.
  static constexpr const char *kService = "ORVAK";
};
