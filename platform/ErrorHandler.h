#pragma once
// The application's default error handler: a command handler that raises an
// error ends at that point, the error is shown in an error box, and the
// program goes on with the state reached.
#include <functional>

void RunGuarded(const std::function<void()>& handler);

// Wraps a callable so that running it goes through RunGuarded; for connect().
template <typename F>
auto Guarded(F f)
{
    return [f = std::move(f)](auto&&...) { RunGuarded(f); };
}
