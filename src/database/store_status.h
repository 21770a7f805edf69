#pragma once

#include <QObject>

#include <atomic>

// What the data store is busy with that a person waits on: the indexes that a file made before
// them lacks, built at its first opening (the first start after an update). The dashboard,
// the first screen, shows it under its spinner while it lasts. The database worker sets it; the
// signal reaches a screen queued on the screen's own thread.
class StoreStatus : public QObject {
    Q_OBJECT
  public:
    static StoreStatus& instance();

    // Whether the store is preparing the shop's records now.
    bool isPreparing() const { return _preparing.load(); }
    // The data store's own: the preparation begins (true) or has ended (false).
    void setPreparing(bool preparing);

  Q_SIGNALS:
    void preparingChanged(bool preparing);

  private:
    StoreStatus() = default;

    std::atomic<bool> _preparing{false};
};
