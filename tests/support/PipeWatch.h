#pragma once
// Named pipes standing where files should be, watched for a reader: the
// watch opens each pipe for writing over and over, which succeeds only while
// someone waits to read it, and lets that reader go on (it then finds the
// pipe empty). A test that the program leaves the pipes alone expects no
// reader to have come; it ends either way instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

namespace testenv {

class PipeWatch {
 public:
  explicit PipeWatch(QStringList paths) : paths_(std::move(paths)) {
    for (const QString& path : paths_) made_ = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 && made_;
    watcher_ = std::thread([this] {
      while (!stop_) {
        for (const QString& path : paths_) {
          const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd < 0) continue;
          ++readers_;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~PipeWatch() {
    stop_ = true;
    watcher_.join();
  }
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  bool Made() const { return made_; }
  // How often a reader was found waiting on one of the pipes.
  int Readers() const { return readers_; }

 private:
  QStringList paths_;
  bool made_ = true;
  std::atomic<bool> stop_{false};
  std::atomic<int> readers_{0};
  std::thread watcher_;
};

}  // namespace testenv
