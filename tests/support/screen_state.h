#pragma once

class QWidget;

// What a screen shows of its own work, as a person sees it: for the tests and for the benchmarks
// that drive the window.

// Whether screen shows a loading page now: the centred spinner ("loadingArea") that a list, form,
// report or screen shows in place of its content while it reads.
bool showsSpinner(const QWidget* screen);
// Runs the event loop until screen shows no loading page (its rows, empty state or content in
// its place); answers whether it came to that within timeoutMs. Right after an action whose load
// only starts later (a search's pause, a queued load) it could pass before the load began: wait
// there for what the result shows, or first for the spinner. The deadline only ends a test whose
// load never ends: a loaded machine may take many seconds over a large or long-texted shop.
bool waitUntilLoaded(const QWidget* screen, int timeoutMs = 60000);

// Lets every read asked for so far come back and be shown: waits until the database has run
// every task queued before the call, then runs the events their answers posted (a screen shows
// them). A read that an answer asks for in turn is queued afterwards: call it again for that.
void settleReads();

// Whether button shows itself busy: it takes no clicks, and its spinner stands where its text
// and icon were.
bool showsBusy(const QWidget* button);
