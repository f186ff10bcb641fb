// The publisher analytics service the game reports its sessions to.
//
// Properties are extra named values sent with an event. A value is an int, a
// double (floats widen to it), a bool or text; a string literal is text.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace services {

using PropertyValue = std::variant<int, double, bool, std::string>;
using Properties = std::map<std::string, PropertyValue>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void gameStarted(const std::string& level, const Properties& properties) = 0;
    virtual void gameFinished(bool completed, int score, const std::string& level, const Properties& properties) = 0;
};

}  // namespace services
