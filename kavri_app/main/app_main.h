#pragma once
// The application's entry, the same for the main window and every reader window.
#include <QCoro/QCoroTask>
#include <QFont>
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

// Gives Qt's own texts (file dialogs, message boxes, context menus) the interface's language from
// Qt's installed translations; false, after one log line, when they are not installed.
bool installQtTranslations();

// The font the interface is drawn in: Noto Sans CJK, or the system's sans-serif font without it.
QFont programFont();
// Follows changes of the installed fonts (Qt reports them as a change of its font database; on
// Windows the runner also passes on the system's font-change message): the program's font is
// resolved again and every widget measures and paints its text anew. Once per process.
void installFontReload();
void reloadFonts();
// reloadFonts on a later turn of the event loop, once for any number of calls before it.
void scheduleFontReload();

// The main window's start-up, step by step; yields the root widget it shows.
QCoro::Task<QWidget*> startMainWindow();
// A reader window's start-up; yields its root widget.
QCoro::Task<QWidget*> startReaderWindow(const QStringList& arguments);

} // namespace kavri
