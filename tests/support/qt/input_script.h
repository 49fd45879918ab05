// Steps of synthesized input played one at a time from a timer of Qt's event loop. The window
// layer runs Qt's loop only when its own queue is empty, so a step comes only once the program
// (or the test's loop) has taken what the step before posted.
#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class InputScript {
public:
    explicit InputScript(std::vector<std::function<void()>> steps)
        : m_steps(steps.begin(), steps.end()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_steps.empty()) {
                m_timer.stop();
                return;
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        });
        m_timer.start(1);
    }
    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::function<void()>> m_steps;
    QTimer m_timer;
};
