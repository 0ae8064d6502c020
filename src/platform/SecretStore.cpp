#include "platform/SecretStore.h"

namespace {

std::unique_ptr<SecretStore> &Slot() {
  static std::unique_ptr<SecretStore> store = std::make_unique<NullSecretStore>();
  return store;
}

} // namespace

SecretStore::~SecretStore() = default;

std::unique_ptr<SecretStore> SecretStore::Install(std::unique_ptr<SecretStore> store) {
  if (!store) store = std::make_unique<NullSecretStore>();
  std::swap(Slot(), store);
  return store;
}

SecretStore &SecretStore::Current() { return *Slot(); }

bool MemorySecretStore::Store(const std::string &sKey, const std::string &sSecret) {
  secrets[sKey] = sSecret;
  return true;
}

std::optional<std::string> MemorySecretStore::Load(const std::string &sKey) {
  auto it = secrets.find(sKey);
  if (it == secrets.end()) return std::nullopt;
  return it->second;
}

bool MemorySecretStore::Remove(const std::string &sKey) {
  secrets.erase(sKey);
  return true;
}

ScopedMemorySecretStore::ScopedMemorySecretStore() {
  auto store = std::make_unique<MemorySecretStore>();
  store_ = store.get();
  previous_ = SecretStore::Install(std::move(store));
}

ScopedMemorySecretStore::~ScopedMemorySecretStore() { SecretStore::Install(std::move(previous_)); }
