#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Moves settings and home folders into a fresh temporary folder (never the
// user's own), fixes the locale to en_US and selects the offscreen platform.
// Must run before the application object exists.
class TestEnvironment
{
public:
    TestEnvironment();
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

#define KESTRANE_TEST_MAIN_WITH(AppClass, TestClass)                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestEnvironment environment;                                                               \
        AppClass app(argc, argv);                                                                  \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#define KESTRANE_TEST_MAIN(TestClass) KESTRANE_TEST_MAIN_WITH(QApplication, TestClass)
#define KESTRANE_CORE_TEST_MAIN(TestClass) KESTRANE_TEST_MAIN_WITH(QCoreApplication, TestClass)
