#pragma once
// A print service private to a test, started by the script private-cups:
// cupsd in a temporary folder with one queue whose jobs land as files.
// Programs started with Environment() in front of their command, and this
// process after UseHere(), print to it.
#include <string>
#include <vector>

namespace testsupport {

class PrivatePrintService {
public:
    struct Options {
        bool isDefault = true;   // the queue is the default printer
        bool accepting = true;   // the queue accepts jobs
        bool stopped = false;    // the queue is stopped
    };
    PrivatePrintService() : PrivatePrintService(Options{}) {}
    explicit PrivatePrintService(Options options);
    ~PrivatePrintService();
    PrivatePrintService(const PrivatePrintService&) = delete;
    PrivatePrintService& operator=(const PrivatePrintService&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }  // why it did not start
    const std::string& Server() const { return server_; }  // the socket, for CUPS_SERVER
    const std::string& Queue() const { return queue_; }
    const std::string& Output() const { return output_; }  // the folder the jobs land in
    // "CUPS_SERVER='<socket>' ", for a shell command.
    std::string Environment() const;
    // Points this process's print client at the service.
    void UseHere() const;
    // Ends the service now; its jobs stay readable until destruction.
    void Stop();

    // The jobs that reached the queue, each its file's path, in order;
    // waits up to five seconds for at least `atLeast` of them.
    std::vector<std::string> Jobs(size_t atLeast = 0) const;

    // A socket where no service listens, for "the service is not running".
    static std::string Missing();
    // Points this process's print client at `server`.
    static void UseHere(const std::string& server);

private:
    std::string folder_, server_, output_, queue_, error_;
    int pid_ = 0;
};

}  // namespace testsupport
