// The application object: the windowing system's connection, the main window and the event loop.
#pragma once

#include "platform/form.h"

#include <memory>
#include <string>
#include <vector>

class TApplication {
public:
    TApplication();
    // Destroys the windows, then the windowing system's connection.
    ~TApplication();

    void SetTitle(const std::string& Title);
    void Initialize();
    // The first window created becomes the main window; the application owns and destroys it.
    template <class Form>
    void CreateForm(Form*& Reference)
    {
        auto form = std::make_unique<Form>();
        Reference = form.get();
        forms_.push_back(std::move(form));
    }
    // Shows the main window and handles events until it is closed.
    void Run();

private:
    struct Session;
    std::unique_ptr<Session> session_;
    std::vector<std::unique_ptr<TForm>> forms_;
};
