/*
 * Maps the runtime's error numbers to their fixed English descriptions and turns a number into a
 * thrown VbError whose source is the running executable's name. raiseRuntimeError composes the
 * other two functions: it asks runtimeErrorSource for the source and runtimeErrorDescription for
 * the text, so what a catch shows depends only on the number.
 */
#include "platform/vb_runtime_errors.h"

#include "platform/program_identity.h"

#include <QCoreApplication>
#include <QFileInfo>

QString runtimeErrorDescription(long number)
{
    // Any number without a case, including 0 and negative ones, falls to the default text, so a
    // number added to the RuntimeError enum without a case here is described as
    // application-defined.
    switch (number) {
    case RuntimeError::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case RuntimeError::Overflow:
        return QStringLiteral("Overflow");
    case RuntimeError::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case RuntimeError::DivisionByZero:
        return QStringLiteral("Division by zero");
    case RuntimeError::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case RuntimeError::OutOfStringSpace:
        return QStringLiteral("Out of string space");
    case RuntimeError::BadFileNameOrNumber:
        return QStringLiteral("Bad file name or number");
    case RuntimeError::FileNotFound:
        return QStringLiteral("File not found");
    case RuntimeError::BadFileMode:
        return QStringLiteral("Bad file mode");
    case RuntimeError::FileAlreadyOpen:
        return QStringLiteral("File already open");
    case RuntimeError::DeviceIOError:
        return QStringLiteral("Device I/O error");
    case RuntimeError::DiskFull:
        return QStringLiteral("Disk full");
    case RuntimeError::InputPastEndOfFile:
        return QStringLiteral("Input past end of file");
    case RuntimeError::PermissionDenied:
        return QStringLiteral("Permission denied");
    case RuntimeError::PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case RuntimeError::PathNotFound:
        return QStringLiteral("Path not found");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

QString runtimeErrorSource() { return programExeName(); }

void raiseRuntimeError(long number)
{
    // Source and description are worked out at the moment of the throw, so raiseRuntimeError(6)
    // carries the text "Overflow" and the current executable name.
    throw VbError(number, runtimeErrorSource(), runtimeErrorDescription(number));
}
