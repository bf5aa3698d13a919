#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "persist/design_file.h"

class QLockFile;

// A copy of a design with unsaved changes, kept in the user's application
// data folder so that a crash or a killed session loses at most the last
// minute of work. Each running designer keeps its own copy under a name of
// its own and holds a lock beside it while it runs; a copy whose lock nobody
// holds was left by a run that did not end cleanly.
class Recovery {
 public:
  // A copy left behind by another run.
  struct Left {
    QString path;
    QString originalFile;  // the design's own file then; empty when untitled
    QDateTime written;
  };

  // `folder` holds the copies; it is made on the first write.
  explicit Recovery(QString folder);
  ~Recovery();
  Recovery(const Recovery&) = delete;
  Recovery& operator=(const Recovery&) = delete;

  // <application data>/recovery.
  static QString DefaultFolder();

  const QString& path() const { return path_; }

  // Writes this run's copy (through the safe replacement); false when it
  // could not be written.
  bool Write(const Document& document, const DesignGuides& guides, const QString& originalFile);
  // Removes this run's copy: the design is saved, or the run ends cleanly.
  void Remove();

  // The copies of runs that did not end cleanly, newest first.
  std::vector<Left> LeftBehind() const;
  // Takes a left copy back, or forgets it (and its lock and notes).
  static DesignLoad Restore(const Left& left);
  static void Discard(const Left& left);

 private:
  QString folder_;
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};
