#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>: include it first,
// once, so every file that needs Asio or Beast goes through this header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace giostra::server {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
}  // namespace giostra::server
