#include "platform/qt/KeychainSecretStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QString>

#include <qt6keychain/keychain.h>

namespace {

// Starts the job and waits until it has finished. Returns false without
// starting when there is no application object (a keyring job needs one to
// deliver its answer).
bool RunJob(QKeychain::Job &job, const std::string &sKey) {
  if (!QCoreApplication::instance()) return false;
  job.setAutoDelete(false);
  // Never let the library fall back to a settings file: a password in a
  // clear-text file is exactly what the keyring is there to avoid.
  job.setInsecureFallback(false);
  job.setKey(QString::fromStdString(sKey));
  bool bDone = false;
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&bDone, &loop](QKeychain::Job *) {
    bDone = true;
    loop.quit();
  });
  job.start();
  if (!bDone) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return true;
}

} // namespace

bool KeychainSecretStore::Store(const std::string &sKey, const std::string &sSecret) {
  QKeychain::WritePasswordJob job(QString::fromLatin1(kService));
  job.setBinaryData(QByteArray(sSecret.data(), static_cast<qsizetype>(sSecret.size())));
  if (!RunJob(job, sKey)) return false;
  return job.error() == QKeychain::NoError;
}

std::optional<std::string> KeychainSecretStore::Load(const std::string &sKey) {
  QKeychain::ReadPasswordJob job(QString::fromLatin1(kService));
  if (!RunJob(job, sKey) || job.error() != QKeychain::NoError) return std::nullopt;
  QByteArray data = job.binaryData();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool KeychainSecretStore::Remove(const std::string &sKey) {
  QKeychain::DeletePasswordJob job(QString::fromLatin1(kService));
  if (!RunJob(job, sKey)) return false;
  return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}
