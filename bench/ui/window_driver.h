#pragma once

// Drives the program's own window offscreen as a person would, for the UI timing and the
// resident size: a click on a side-menu entry, the chips, search fields and date fields of a
// report, and the wait until the rows they bring are painted.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

#include "dataset/dataset.h"

#include <QTemporaryDir>

class MyApp;
class QApplication;
class QWidget;

// What a program of the window's figures sets up after its QApplication: the program's names
// and theme, and the quick or large shop (or the large one scaled) generated in a temporary
// folder that the program's folders point to while the object lives. With a shop file, the shop
// is generated there once (when the file does not exist yet) and copied into the folder, so a
// shop that takes minutes to write is written once for many runs.
class BenchShop {
  public:
    BenchShop(QApplication& app, bool quick, double scale = 1.0, const QString& shopFile = {});
    ~BenchShop();

    const DatasetSize size;

  private:
    QTemporaryDir _root;
};

class WindowDriver : public QObject {
  public:
    // The window: 1280 x 800 (the wide layout), shown, its dashboard loaded.
    explicit WindowDriver(MyApp& window);
    ~WindowDriver() override;

    MyApp& window() const { return _window; }
    QWidget* top() const;

    // Goes back to the home page (a fresh main screen) and waits until its dashboard has loaded
    // and painted, so every opening starts from the same still window.
    bool goHome();
    // Taps the side-menu entry titled title and answers the milliseconds until the new page's
    // first rows were painted (a list with rows, or the dashboard's newest sales), or -1 after
    // a minute.
    double open(const QString& title);
    // Taps the side-menu entry titled title of the page on top without waiting; false when the
    // page shows no such entry.
    bool tap(const QString& title);

    // The filter changes of a report: action runs the change (a click); answers the
    // milliseconds until the report's new rows (or its empty state) were painted.
    double change(const std::function<void()>& action);
    // After an open of a report or a change: the milliseconds from the click until the report's
    // totals, counted after the rows are painted, were shown (its summary no longer dimmed); -1
    // for a page that is no report, or after a minute.
    double lastCountedMillis() const { return _lastCountedMillis; }
    // The process's processor time over the same span.
    double lastCountedCpuMs() const { return _lastCountedCpuMs; }
    // The same until the load ended (what it reads after the totals, the names a picker
    // offers, read too).
    double lastEndedMillis() const { return _lastEndedMillis; }
    double lastEndedCpuMs() const { return _lastEndedCpuMs; }
    // A change of the page on top that is not a report's (a list's show-all, a scroll): action
    // runs it; answers the milliseconds until ready holds and the page's rows were painted.
    double changeRows(const std::function<void()>& action, const std::function<bool()>& ready);

    // The processor time the whole process (the window's thread, the database worker, the
    // rest) spent in the last open or change, in milliseconds: on a busy machine the wall time
    // grows with the others' load, this much less.
    double lastCpuMs() const { return _lastCpuMs; }
    // The milliseconds of the last goHome, open or change (-1 when nothing was painted).
    double lastMillis() const { return _lastMillis; }

    // Lets the event loop run until done holds; false after timeoutMs.
    static bool runUntil(const std::function<bool()>& done, int timeoutMs = 60000);
    // Lets the event loop run for ms, whatever comes.
    static void idle(int ms);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    double waitForPaint(const QElapsedTimer& clock, std::function<bool(QWidget*)> painted);
    // Waits for the totals of report to be shown, then for its load to end (loads counts its
    // loaded() signals), for lastCountedMillis and lastEndedMillis.
    void waitForCounted(const QElapsedTimer& clock, const QWidget* report,
                        const std::shared_ptr<int>& loads);

    MyApp& _window;
    std::function<bool(QWidget*)> _painted;
    bool _seen = false;
    double _cpuAtStart = 0;
    double _lastCpuMs = 0;
    double _lastMillis = -1;
    double _lastCountedMillis = -1;
    double _lastCountedCpuMs = 0;
    double _lastEndedMillis = -1;
    double _lastEndedCpuMs = 0;
};

// The resident size of this process (VmRSS) or its high-water mark (VmHWM), in megabytes.
double residentMegabytes(const char* field = "VmRSS:");
