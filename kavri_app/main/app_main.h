#pragma once
// The application's entry, the same for the main window and every reader window.
#include <QCoro/QCoroTask>
#include <QLocale>
#include <QStringList>

class QWidget;

namespace kavri {

class GuardedApplication;

// Schedules the start-up of this process's kind of window and runs the event loop.
// `arguments` is the command line after the program name.
int runApplication(GuardedApplication& app, const QStringList& arguments);

// The interface's locale: Chinese as used in mainland China.
QLocale appLocale();

// The main window's start-up, step by step; yields the root widget it shows.
QCoro::Task<QWidget*> startMainWindow();
// A reader window's start-up; yields its root widget.
QCoro::Task<QWidget*> startReaderWindow(const QStringList& arguments);

} // namespace kavri
