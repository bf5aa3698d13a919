/*
 * Keeps a crash-recovery copy of the open design in a folder, under a random name, with two files
 * beside it: a lock held while this run lives and a note of the design's own file. Write makes the
 * folder, takes the lock on its first call and keeps it, then saves the design and the note.
 * Remove deletes both files before giving up the lock. LeftBehind scans the folder, newest first,
 * for copies whose lock no live process holds. Restore reads such a copy back; Discard deletes it
 * with its note and lock.
 */
#include "shell/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

// Beside each copy: the lock its run holds and the name of the design's own
// file, which the copy itself does not carry.
QString LockPath(const QString& copy) {
  return copy + QStringLiteral(".lock");
}
QString OriginPath(const QString& copy) {
  return copy + QStringLiteral(".origin");
}

}  // namespace

// The name is a fresh UUID without braces plus the design extension, so runs sharing the folder
// never collide; the folder itself is only made by Write.
Recovery::Recovery(QString folder) : folder_(std::move(folder)) {
  path_ = QDir(folder_).filePath(
      QUuid::createUuid().toString(QUuid::WithoutBraces) +
      QString::fromLatin1(kDesignFileExtension.data(), kDesignFileExtension.size()));
}

Recovery::~Recovery() = default;

QString Recovery::DefaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("recovery"));
}

bool Recovery::Write(const Document& document, const DesignGuides& guides,
                     const QString& originalFile) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder_)) {
    return false;
  }
  // The lock is taken on the first write only and held until Remove; if another process holds it,
  // nothing is written.
  if (!lock_) {
    auto lock = std::make_unique<QLockFile>(LockPath(path_));
    lock->setStaleLockTime(0);  // only a dead owner makes it stale
    if (!lock->tryLock(0)) {
      return false;
    }
    lock_ = std::move(lock);
  }
  if (!SaveDesign(QFile::encodeName(path_).toStdString(), document, guides, nullptr)) {
    return false;
  }
  // The note is written after the design, and truncated each time, so an untitled design leaves an
  // empty note.
  QFile origin(OriginPath(path_));
  if (!origin.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return false;
  }
  origin.write(originalFile.toUtf8());
  return true;
}

// The files go before the lock is released, so another run scanning the folder never sees this
// copy unlocked and offers it as left behind.
void Recovery::Remove() {
  QFile::remove(path_);
  QFile::remove(OriginPath(path_));
  if (lock_) {
    lock_->unlock();
    lock_.reset();
  }
}

std::vector<Recovery::Left> Recovery::LeftBehind() const {
  std::vector<Left> left;
  const QString suffix =
      QString::fromLatin1(kDesignFileExtension.data(), kDesignFileExtension.size());
  const QFileInfoList copies =
      QDir(folder_).entryInfoList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString path = copy.absoluteFilePath();
    // This run's own copy is never offered.
    if (path == QFileInfo(path_).absoluteFilePath()) {
      continue;
    }
    // A lock still held belongs to a designer that is running now.
    QLockFile lock(LockPath(path));
    lock.setStaleLockTime(0);
    // A successful tryLock means no live process owns the copy; the lock is only a probe and is
    // released at once.
    if (!lock.tryLock(0)) {
      continue;
    }
    lock.unlock();
    QFile origin(OriginPath(path));
    QString originalFile;
    // A missing or unreadable note leaves originalFile empty, as for an untitled design.
    if (origin.open(QIODevice::ReadOnly)) {
      originalFile = QString::fromUtf8(origin.readAll());
    }
    left.push_back({path, originalFile, copy.lastModified()});
  }
  return left;
}

DesignLoad Recovery::Restore(const Left& left) {
  return LoadDesign(QFile::encodeName(left.path).toStdString());
}

void Recovery::Discard(const Left& left) {
  QFile::remove(left.path);
  QFile::remove(OriginPath(left.path));
  // The lock file is removed too, in case a dead run left it behind.
  QFile::remove(LockPath(left.path));
}
