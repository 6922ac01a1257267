// Serves a SimKeyboard in a socket directory, next to the same composite
// device's interfaces 0 and 2 and an unrelated HID device (which accept
// connections and answer nothing).
#pragma once

#include <poll.h>

#include <string>
#include <vector>

#include "sim/sim_keyboard.h"

namespace zd30::sim {

struct ServerOptions {
    std::string dir;
    int variant = 1;
    bool trace = false;       // print every received report on stdout
    long stop_after = -1;     // >= 0: answer nothing after this many reports
    long unplug_after = -1;   // >= 0: unplug after this many reports
    long hang_up_after = -1;  // >= 0: close connections at the report after this many
    int slow_ms = 0;          // pause before every reply report
    bool refuse = false;      // the keyboard's socket refuses connections
    std::string state_file;   // saved after every completed write and on exit
};

class SimServer {
public:
    SimServer(ServerOptions options, SimKeyboard& keyboard);
    ~SimServer();  // removes the files, closes every connection

    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Creates the sockets, listening, and then the .path files (the
    // keyboard's last), so that a listed interface is always ready. False
    // with an error text when it cannot.
    bool start(std::string& error);

    // Serves until stop() is called or the keyboard is unplugged.
    void run();

    // Ends run() from any thread or from a signal handler.
    void stop();

    // True once the unplug fault has removed the keyboard.
    bool unplugged() const { return unplugged_; }

private:
    struct Listener {
        std::string stem;
        int fd = -1;
        bool keyboard = false;
    };
    struct Client {
        int fd = -1;
        bool keyboard = false;
    };

    bool create_interface(const std::string& stem, const std::wstring& path, bool keyboard,
                          std::string& error);
    void accept(const Listener& listener);
    void serve_ready(const ::pollfd* events, std::size_t count);
    bool serve(Client& client);  // false: drop the client
    bool reply(Client& client, const Data& data);
    void save_if_changed();
    void unplug();
    void remove_files();

    ServerOptions options_;
    SimKeyboard& keyboard_;
    std::vector<Listener> listeners_;
    std::vector<Client> clients_;
    std::vector<std::string> files_;
    int stop_pipe_[2] = {-1, -1};
    long received_ = 0;
    bool unplugged_ = false;
};

// The interface path of the keyboard variant's interface `number` (0..2).
std::wstring keyboard_interface_path(int variant, int number);

}  // namespace zd30::sim
