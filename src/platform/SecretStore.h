// Secrets the program remembers for the user (the FTP password) live in the
// desktop keyring, never in a file of ours. Engine code talks to this small
// interface; the GUI installs the keyring implementation at start-up, tests
// install MemorySecretStore. Until something is installed, a store that
// remembers nothing is current, so a password is simply not kept.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class SecretStore {
public:
  virtual ~SecretStore();

  // Remembers sSecret under sKey, replacing an older one. False when the
  // secret could not be stored (no keyring running, access refused).
  virtual bool Store(const std::string &sKey, const std::string &sSecret) = 0;
  // The secret stored under sKey; no value when there is none or the store
  // can't be reached.
  virtual std::optional<std::string> Load(const std::string &sKey) = 0;
  // Forgets sKey. True when nothing is stored under it afterwards (also when
  // nothing was), false when the store could not be reached.
  virtual bool Remove(const std::string &sKey) = 0;

  // Installs a store and returns the one it replaces; installing nothing
  // puts the forgetful default back.
  static std::unique_ptr<SecretStore> Install(std::unique_ptr<SecretStore> store);
  static SecretStore &Current();
};

// Remembers nothing and reports every store as failed.
class NullSecretStore : public SecretStore {
public:
  bool Store(const std::string &, const std::string &) override { return false; }
  std::optional<std::string> Load(const std::string &) override { return std::nullopt; }
  bool Remove(const std::string &) override { return false; }
};

// Keeps secrets in memory for the life of the object (tests).
class MemorySecretStore : public SecretStore {
public:
  bool Store(const std::string &sKey, const std::string &sSecret) override;
  std::optional<std::string> Load(const std::string &sKey) override;
  bool Remove(const std::string &sKey) override;

  std::map<std::string, std::string> secrets;
};

// Installs a fresh MemorySecretStore for the lifetime of the object and
// puts the previous store back afterwards.
class ScopedMemorySecretStore {
public:
  ScopedMemorySecretStore();
  ~ScopedMemorySecretStore();
  ScopedMemorySecretStore(const ScopedMemorySecretStore &) = delete;
  ScopedMemorySecretStore &operator=(const ScopedMemorySecretStore &) = delete;
  MemorySecretStore *operator->() { return store_; }
  MemorySecretStore &operator*() { return *store_; }

private:
  MemorySecretStore *store_;
  std::unique_ptr<SecretStore> previous_;
};
