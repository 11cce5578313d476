// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: the platform's start-up, the forms, the message
// loop and the error handling every event handler runs under.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <memory>
#include <vector>

class TForm;

class TApplication {
public:
    // The platform's start-up: the Qt application, Qt's own texts in
    // Japanese (its dialogs and buttons) where they are installed, the font
    // substitutes and the user's number settings.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() {}

    // Creates a form and stores it in reference; the first form created is
    // the main form. The application owns the forms.
    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        AddForm(std::move(form));
    }

    TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }

    // Shows the main form as its window state says and runs the message loop
    // until the main form closes.
    int Run();
    void Terminate();

    // The program file's name without folder and extension, every character
    // after the first in lower case.
    QString Title() const;

    // The standard error box for an error that ended a handler.
    void ShowException(const std::exception& error);

    // Runs an event handler: an error ends the handler, goes to the error box
    // and the program goes on. Nothing ever crosses Qt's event loop.
    template <class F>
    void Guarded(F&& handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(error);
        }
    }

private:
    void AddForm(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> FQApp;
    QTranslator FQtTexts;
    std::vector<std::unique_ptr<TForm>> FForms;
};

extern TApplication* Application;

// The title for a program file: its name without folder and extension, every
// character after the first in lower case ("KarvelP" gives "Karvelp").
QString TitleOfProgram(const QString& path);
