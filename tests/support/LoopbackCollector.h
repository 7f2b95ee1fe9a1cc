#pragma once
// A collector of our own for delivery tests and benchmarks: HTTP/1.1 on 127.0.0.1 at a free port,
// one connection at a time. It checks what the real one checks — the body is gzip and the
// Authorization header is base64 of HMAC-SHA256 over the body bytes as received, keyed with the
// secret key — and answers /init with {"enabled": true, "server_ts": now + clockOffset} and event
// batches as scripted: a status, a hang (no answer until the client gives up) or a dropped
// connection. A bad signature is answered 401 and a body that is not gzip 400, as the service does.
// Every request is recorded; the events of batches answered 200 are kept in order.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hh::testing {

class LoopbackCollector {
public:
    enum class Kind { Status, Hang, Drop };
    struct Answer {
        Kind kind = Kind::Status;
        int status = 200;
    };
    static Answer Status(int status) { return {Kind::Status, status}; }
    static Answer Hang() { return {Kind::Hang, 0}; }
    static Answer Drop() { return {Kind::Drop, 0}; }

    struct Request {
        std::string path;
        std::string body;  // as received
        bool gzip = false;
        bool signed_ = false;
        std::string userAgent;
        int answered = 0;  // the status sent; 0 when hung or dropped
        nlohmann::json json;
        std::chrono::steady_clock::time_point at;
    };

    explicit LoopbackCollector(std::string secretKey) : secret_(std::move(secretKey)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        Resume();
    }
    ~LoopbackCollector() {
        Suspend();
        ::close(listener_);
    }

    // Stops serving while the listener stays open: connections wait in its backlog until Resume.
    // A test that forks suspends first, because a child inherits the memory allocator's locks in
    // whatever state another thread left them, and may then never allocate again.
    void Suspend() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void Resume() {
        stopping_ = false;
        thread_ = std::thread([this] { Serve(); });
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Answers for the next event batches, in order; after them, `Always`.
    void Then(Answer answer) {
        std::lock_guard lock(mutex_);
        script_.push_back(answer);
    }
    void Always(Answer answer) {
        std::lock_guard lock(mutex_);
        always_ = answer;
    }
    void SetInitAnswer(int status, nlohmann::json body) {
        std::lock_guard lock(mutex_);
        initStatus_ = status;
        initBody_ = std::move(body);
    }
    void SetClockOffset(std::int64_t seconds) { clockOffset_ = seconds; }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<Request> Batches() const {
        std::vector<Request> batches;
        for (auto& request : Requests())
            if (request.path.ends_with("/events")) batches.push_back(request);
        return batches;
    }
    // The events of every batch answered 200, in the order received.
    std::vector<nlohmann::json> Delivered() const {
        std::vector<nlohmann::json> events;
        for (const auto& batch : Batches())
            if (batch.answered == 200)
                for (const auto& event : batch.json) events.push_back(event);
        return events;
    }
    // Waits until `done` holds or `limit` passed.
    template <class Done>
    bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    bool Readable(int fd) const {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, 20) > 0;
    }

    void Serve() {
        while (!stopping_) {
            if (!Readable(listener_)) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::string buffer;
            while (!stopping_ && HandleOne(fd, buffer)) {
            }
            ::close(fd);
        }
    }

    // One request on the connection; false when the connection is done.
    bool HandleOne(int fd, std::string& buffer) {
        std::size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, buffer)) return false;
        const std::string head = buffer.substr(0, headerEnd);
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t length = std::stoul(HeaderValue(lower, head, "content-length").value_or("0"));
        while (buffer.size() < headerEnd + 4 + length)
            if (!ReadMore(fd, buffer)) return false;
        Request request;
        request.at = std::chrono::steady_clock::now();
        request.path = head.substr(head.find(' ') + 1, head.find(' ', head.find(' ') + 1) - head.find(' ') - 1);
        request.body = buffer.substr(headerEnd + 4, length);
        buffer.erase(0, headerEnd + 4 + length);
        request.gzip = HeaderValue(lower, head, "content-encoding") == std::optional<std::string>("gzip");
        request.userAgent = HeaderValue(lower, head, "user-agent").value_or("");
        request.signed_ = HeaderValue(lower, head, "authorization") == std::optional<std::string>(Sign(request.body));
        const std::optional<std::string> text = request.gzip ? Gunzip(request.body) : std::nullopt;
        if (text) request.json = nlohmann::json::parse(*text, nullptr, false);

        Answer answer = Status(200);
        std::string reply = "{}";
        const bool init = request.path.ends_with("/init");
        {
            std::lock_guard lock(mutex_);
            if (init) {
                answer = Status(initStatus_);
                nlohmann::json body = initBody_;
                if (!body.contains("server_ts"))
                    body["server_ts"] = std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count() +
                                        clockOffset_.load();
                reply = body.dump();
            } else if (!script_.empty()) {
                answer = script_.front();
                script_.pop_front();
            } else {
                answer = always_;
            }
        }
        if (!request.signed_)
            answer = Status(401);
        else if (!text || request.json.is_discarded())
            answer = Status(400);
        request.answered = answer.kind == Kind::Status ? answer.status : 0;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        if (answer.kind == Kind::Drop) return false;
        if (answer.kind == Kind::Hang) {
            while (!stopping_) {
                if (Readable(fd)) {
                    char byte;
                    if (::recv(fd, &byte, 1, 0) <= 0) return false;  // the client gave up
                }
            }
            return false;
        }
        const std::string response =
            "HTTP/1.1 " + std::to_string(answer.status) +
            " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.size()) + "\r\n\r\n" +
            reply;
        return ::send(fd, response.data(), response.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(response.size());
    }

    bool ReadMore(int fd, std::string& buffer) {
        while (!stopping_) {
            if (!Readable(fd)) continue;
            char chunk[65536];
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        return false;
    }

    static std::optional<std::string> HeaderValue(const std::string& lower, const std::string& head,
                                                  const std::string& name) {
        const std::size_t at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return std::nullopt;
        std::size_t start = at + name.size() + 3;
        while (start < head.size() && head[start] == ' ') ++start;
        const std::size_t end = head.find("\r\n", start);
        return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    std::string Sign(const std::string& body) const {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
             reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &size);
        std::string text(4 * ((size + 2) / 3), '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), digest, static_cast<int>(size));
        return text;
    }

    static std::optional<std::string> Gunzip(const std::string& body) {
        z_stream stream{};
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
        stream.avail_in = static_cast<uInt>(body.size());
        std::string out;
        int rc = Z_OK;
        char chunk[65536];
        while (rc == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            rc = inflate(&stream, Z_NO_FLUSH);
            out.append(chunk, sizeof chunk - stream.avail_out);
        }
        inflateEnd(&stream);
        if (rc != Z_STREAM_END) return std::nullopt;
        return out;
    }

    std::string secret_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::int64_t> clockOffset_ = 0;
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    Answer always_ = Status(200);
    int initStatus_ = 200;
    nlohmann::json initBody_ = {{"enabled", true}};
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace hh::testing
