/*
 * Finds a CUPS printer by name or default and hands it a file as a single PDF job, turning each
 * way this can fail into an outcome and a sentence for the user. SubmitPdf opens the file, looks
 * the printer up, checks its state, and only then connects and passes everything to Submit, which
 * creates the job, streams the file and settles the result. One JobResult travels through these
 * steps, and each failing step fills in its own outcome and reason. The destination from
 * FindPrinter belongs to the caller, who must free it.
 */
#include "print/printservice.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace print {
namespace {

constexpr int kConnectMilliseconds = 30000;

// A connection to the print service that the client library names.
http_t* Connect() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds,
                        nullptr);
}

// Whether the print service answers at all: the client library reports a
// service it cannot reach as one without printers.
bool Answers() {
    // The connection is opened only as a probe and closed again, so a caller that wants to talk to
    // the service connects anew.
    http_t* http = Connect();
    if (http) httpClose(http);
    return http != nullptr;
}

// The printer by name ("" the default), or null with `result` saying why.
cups_dest_t* FindPrinter(const std::string& name, JobResult* result) {
    // A null name asks CUPS for the default destination; an empty string would be looked up as a
    // name.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    if (dest) {
        // With an empty `name` this puts the default printer's real name into the result, which
        // Submit later uses in its refusal message.
        result->printer = dest->name;
        return dest;
    }
    result->printer = name;
    if (!Answers()) {
        result->outcome = Outcome::ServiceDown;
        result->why = "the print service is not running";
    } else {
        result->outcome = Outcome::NoPrinter;
        result->why = name.empty() ? "no printer is set up as the default printer" : "there is no printer named " + name;
    }
    return nullptr;
}

// Why the printer would not take a job now; "" when it would.
std::string NotReady(const cups_dest_t& dest) {
    // An option the destination does not carry gives null and counts as no objection, so a printer
    // that reports no state still gets the job.
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    if (accepting && std::string(accepting) == "false")
        return "the printer " + std::string(dest.name) + " is not accepting jobs";
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    if (state && std::atoi(state) == IPP_PSTATE_STOPPED) return "the printer " + std::string(dest.name) + " is stopped";
    return "";
}

// Sends the file's bytes as the job's one document; the service's status.
ipp_status_t SendDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int job, std::FILE* in,
                          const std::string& name) {
    if (cupsStartDestDocument(http, dest, info, job, name.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        return cupsLastError();
    char buffer[65536];
    bool sent = true;
    // A read of 0 bytes ends the loop both at the end of the file and on a read error; ferror
    // below tells them apart.
    for (size_t n; sent && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        sent = cupsWriteRequestData(http, buffer, n) == HTTP_STATUS_CONTINUE;
    const bool read = !std::ferror(in);
    // The request is finished even after a failed write or read. The local failure then overrides
    // the service's status, so that Submit cancels a truncated job.
    const ipp_status_t status = cupsFinishDestDocument(http, dest, info);
    return sent && read ? status : IPP_STATUS_ERROR_INTERNAL;
}

constexpr bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// Creates the job and sends the document; a job left half made is cancelled.
void Submit(http_t* http, cups_dest_t* dest, std::FILE* in, const std::string& name, const std::string& title,
            int copies, JobResult* result) {
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    int options = 0;
    cups_option_t* option = nullptr;
    // For 3 copies the option's value is "3"; for 1 or less no option is sent and the printer's
    // own setting applies.
    if (copies > 1) options = cupsAddOption(CUPS_COPIES, std::to_string(copies).c_str(), options, &option);
    int job = 0;
    ipp_status_t status = cupsCreateDestJob(http, dest, info, &job, title.c_str(), options, option);
    if (Succeeded(status)) {
        status = SendDocument(http, dest, info, job, in, name);
        if (!Succeeded(status)) cupsCancelDestJob(http, dest, job);
    }
    if (Succeeded(status)) {
        result->outcome = Outcome::Accepted;
        result->job = job;
    } else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        result->outcome = Outcome::ServiceDown;
        result->why = "the print service stopped answering";
    } else {
        result->outcome = Outcome::Refused;
        result->why = "the printer " + result->printer + " refused the job: " + cupsLastErrorString();
    }
    cupsFreeOptions(options, option);
    cupsFreeDestInfo(info);
}

}  // namespace

std::string DefaultPrinter(JobResult* result) {
    JobResult own;
    JobResult* r = result ? result : &own;
    cups_dest_t* dest = FindPrinter("", r);
    if (!dest) return "";
    cupsFreeDests(1, dest);
    // Here Accepted means only that a default printer was found; no job exists and `job` stays 0.
    r->outcome = Outcome::Accepted;
    return r->printer;
}

JobResult SubmitPdf(const std::string& file, const std::string& title, const std::string& printer, int copies) {
    JobResult result;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        result.outcome = Outcome::Unreadable;
        result.why = "the file " + file + " could not be read";
        return result;
    }
    cups_dest_t* dest = FindPrinter(printer, &result);
    if (!dest) return result;
    // An empty reason means ready, and only then is a connection opened; the branches below rely
    // on testing the reason before the null connection.
    result.why = NotReady(*dest);
    http_t* http = result.why.empty() ? Connect() : nullptr;
    if (!result.why.empty()) {
        result.outcome = Outcome::Refused;
    } else if (!http) {
        result.outcome = Outcome::ServiceDown;
        result.why = "the print service is not running";
    } else {
        Submit(http, dest, in.get(), std::filesystem::path(file).filename().string(), title, copies, &result);
        httpClose(http);
    }
    cupsFreeDests(1, dest);
    return result;
}

}  // namespace print
