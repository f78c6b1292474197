/*
 * Builds the texts a session reload shows to the user. Each function fills a fixed text with the
 * path, names or ellipsoid names it is given through QString::arg, and breaks its lines with
 * carriage returns. None of them shows a box itself; the caller picks the buttons.
 */
#include "korvel/prefs/session_messages.h"

#include "platform/file_helpers.h"

QString missingSessionFilePrompt(const QString& path)
{
    return QStringLiteral("File \"%1\" not found.\r\r"
                          "This file could have been:\r"
                          "\ta)  deleted from this location\r"
                          "\tb)  moved from this location\r"
                          "\tc)  renamed\r\r"
                          "Try locating the file, loading it separately, then resaving this session.")
        .arg(path);
}

QString folderInSessionPrompt(const QString& path)
{
    // The folder wording comes from the platform helper; only the closing advice is added, the
    // same as in the missing-file prompt.
    return folderNotFileMessage(path)
        + QStringLiteral("\r\rTry locating the file, loading it separately, then resaving this session.");
}

QString sessionFlightsNotFoundMessage(const QStringList& paths)
{
    // A box of a few lines stays on any screen, however many flights the
    // moved folder held.
    constexpr qsizetype kNamed = 5;
    QString names;
    for (const QString& path : paths.mid(0, kNamed)) {
        names += path + u'\r';
    }
    // With seven paths the first five are named, one a line, then "and 2 more."; five or fewer are
    // all named and no count line is added.
    if (paths.size() > kNamed) {
        names += QStringLiteral("and %1 more.\r").arg(paths.size() - kNamed);
    }
    return QStringLiteral("These spray data files of the session were not found, "
                          "and their flights were not loaded:\r\r%1\r"
                          "Saving the session now leaves these flights out of it.")
        .arg(names);
}

QString unknownSessionEllipsoidPrompt(const QString& sessionEllipsoid, const QString& currentEllipsoid)
{
    // The two names go in by position: %1 is the session's ellipsoid, %2 the one in use.
    return QStringLiteral("This session file uses the '%1' ellipsoid,\r"
                          "but KORVEL cannot find this ellipsoid in its list.\r\r"
                          "Do you want to use the current ellipsoid?\r"
                          "('%2')")
        .arg(sessionEllipsoid, currentEllipsoid);
}

QString sessionNeedsEmptyWorkspaceMessage()
{
    return QStringLiteral("A session can only be loaded while no files are loaded.\r"
                          "Close all files first (File > Close All Files).");
}
