#!/usr/bin/env python3
"""Small local web services for the client's tests (standard library only).

Listens on 127.0.0.1 at a port chosen at run time, HTTP/1.1 with keep-alive;
with "--cert FILE --key FILE" it speaks HTTPS instead. A test drives it
through stdin/stdout, one JSON object per line:

  start:  prints {"event": "listening", "port": N}
  then:   every command line gets exactly one reply line; a failed command
          replies {"event": "error", "cmd": ..., "message": ...}.

Every request is logged (method, path, query, headers, body) before it is
answered, so a test sees it even when the answer never comes.

Commands ("cmd"):
  route     {"path": "/p", answer...} -> "ok". The answer for every request to
            that path (the query does not count). Answer fields:
              "status" (200), "body" (text) or "body_hex", "headers" {name: value},
              "redirect": Location (status defaults to 302),
              "delay_ms": wait before the status line,
              "stall_ms": wait after the headers, before the body,
              "chunks": n, "chunk_delay_ms": the body in n pieces with pauses,
              "drop": true: close the connection without answering,
              "no_length": true: no Content-Length; the body ends when the
              connection closes.
  key       {"path": "/key", "key_hex": 64 bytes, "next_id": n, "error": bool,
            "refuse_update": bool, "refuse_add": bool} -> "ok". The
            encryption-key service: a POST "clientid=N" (the update) answers
            "N-" + key; "type=1&machinestring=X" (32 hex digits, the add)
            answers a new id from next_id; anything else, "error", or a
            refused kind of request answers "ERROR ...".
  sync      {"path": "/sync", "sessions": [ids]} -> "ok". The settings
            synchronisation service of one account; only the listed sessions
            (each compared in full and by its first 32 characters) are let in.
            GET ?session=&playerinfos=&usersettings= answers the newest times
            and the rows newer than the reported times; POST "session=S&json=D"
            stores D's rows and answers the new times.
  syncrows  {"usersettings": [...], "playerinfos": [...]} -> "ok": rows the
            service already holds (objects as the client uploads them).
  syncstate -> "syncstate" with the service's rows.
  requests  -> "requests" with the list of logged requests; "clear" empties it.
  quit      -> "bye", then exits.
"""

import argparse
import http.server
import json
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

lock = threading.Lock()
routes = {}
requests_log = []
key_service = {}
sync_service = {"path": None, "sessions": [], "usersettings": {}, "playerinfos": {}}


def out(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def as_int(value):
    try:
        return int(value)
    except (TypeError, ValueError):
        return 0


def newest(rows):
    return max([as_int(r.get("time")) for r in rows.values()] + [0])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def handle_any(self):
        length = as_int(self.headers.get("Content-Length"))
        body = self.rfile.read(length) if length > 0 else b""
        parsed = urllib.parse.urlsplit(self.path)
        entry = {
            "method": self.command,
            "path": parsed.path,
            "query": parsed.query,
            "target": self.path,
            "headers": {k: v for k, v in self.headers.items()},
            "body_hex": body.hex(),
        }
        with lock:
            requests_log.append(entry)
            route = routes.get(parsed.path)
            key = key_service if key_service.get("path") == parsed.path else None
            sync = sync_service["path"] == parsed.path
        try:
            if key is not None:
                self.answer_key(key, body)
            elif sync:
                self.answer_sync(parsed.query, body)
            elif route is not None:
                self.answer_route(route)
            else:
                self.send_body(404, b"no such page", {})
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    do_GET = handle_any
    do_POST = handle_any
    do_HEAD = handle_any
    do_PUT = handle_any

    def send_body(self, status, body, headers, stall_ms=0, chunks=1, chunk_delay_ms=0, no_length=False):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        if no_length:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        if stall_ms:
            time.sleep(stall_ms / 1000.0)
        if self.command == "HEAD":
            return
        chunks = max(1, chunks)
        size = (len(body) + chunks - 1) // chunks if body else 0
        for i in range(chunks):
            if i and chunk_delay_ms:
                time.sleep(chunk_delay_ms / 1000.0)
            piece = body[i * size:(i + 1) * size]
            if piece:
                self.wfile.write(piece)
                self.wfile.flush()

    def answer_route(self, route):
        if route.get("delay_ms"):
            time.sleep(route["delay_ms"] / 1000.0)
        if route.get("drop"):
            self.close_connection = True
            self.connection.shutdown(2)
            return
        headers = dict(route.get("headers", {}))
        status = route.get("status", 200)
        if "redirect" in route:
            headers["Location"] = route["redirect"]
            status = route.get("status", 302)
        if "body_hex" in route:
            body = bytes.fromhex(route["body_hex"])
        else:
            body = route.get("body", "").encode("utf-8")
        self.send_body(status, body, headers, route.get("stall_ms", 0), route.get("chunks", 1),
                       route.get("chunk_delay_ms", 0), route.get("no_length", False))

    def answer_key(self, key, body):
        form = body.decode("latin-1")
        answer = None
        if not key.get("error"):
            if form.startswith("clientid=") and form[9:].isdigit():
                if not key.get("refuse_update"):
                    answer = form[9:]
            elif form.startswith("type=1&machinestring=") and not key.get("refuse_add"):
                machine = form[len("type=1&machinestring="):]
                if len(machine) == 32 and all(c in "0123456789abcdef" for c in machine):
                    with lock:
                        answer = str(key["next_id"])
                        key["next_id"] += 1
        if answer is None:
            self.send_body(200, b"ERROR invalid request", {})
        else:
            self.send_body(200, answer.encode("ascii") + b"-" + bytes.fromhex(key["key_hex"]), {})

    def session_ok(self, session):
        with lock:
            return any(session == s or session == s[:32] for s in sync_service["sessions"])

    def answer_sync(self, query, body):
        reply = {}
        if self.command == "GET":
            params = urllib.parse.parse_qs(query, keep_blank_values=True)
            if not self.session_ok(params.get("session", [""])[0]):
                self.send_body(403, b"ERROR session", {})
                return
            since_urs = as_int(params.get("usersettings", ["0"])[0])
            since_pinf = as_int(params.get("playerinfos", ["0"])[0])
            with lock:
                urs = sync_service["usersettings"]
                pinf = sync_service["playerinfos"]
                reply = {
                    "usersettingstime": newest(urs),
                    "playerinfostime": newest(pinf),
                    "usersettings": [r for r in urs.values() if as_int(r.get("time")) > since_urs],
                    "playerinfos": [r for r in pinf.values() if as_int(r.get("time")) > since_pinf],
                }
        else:
            text = body.decode("utf-8")
            if not text.startswith("session=") or "&json=" not in text:
                self.send_body(400, b"ERROR form", {})
                return
            session, document = text[len("session="):].split("&json=", 1)
            if not self.session_ok(session):
                self.send_body(403, b"ERROR session", {})
                return
            try:
                doc = json.loads(document)
            except ValueError:
                self.send_body(400, b"ERROR json", {})
                return
            with lock:
                self.store_rows(doc)
                reply = {"usersettingstime": str(newest(sync_service["usersettings"])),
                         "playerinfostime": str(newest(sync_service["playerinfos"]))}
        self.send_body(200, json.dumps(reply).encode("utf-8"), {"Content-Type": "application/json"})

    @staticmethod
    def store_rows(doc):
        for row in doc.get("usersettings", []):
            sync_service["usersettings"][(row.get("area"), row.get("key"))] = row
        for row in doc.get("playerinfos", []):
            sync_service["playerinfos"][row.get("nick")] = row


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def command(cmd):
    name = cmd.get("cmd")
    if name == "route":
        with lock:
            routes[cmd["path"]] = cmd
        return {"event": "ok"}
    if name == "key":
        with lock:
            key_service.clear()
            key_service.update({"path": cmd.get("path", "/key"), "key_hex": cmd.get("key_hex", "00" * 64),
                                "next_id": cmd.get("next_id", 1), "error": cmd.get("error", False),
                                "refuse_update": cmd.get("refuse_update", False),
                                "refuse_add": cmd.get("refuse_add", False)})
        return {"event": "ok"}
    if name == "sync":
        with lock:
            sync_service["path"] = cmd.get("path", "/sync")
            sync_service["sessions"] = list(cmd.get("sessions", []))
        return {"event": "ok"}
    if name == "syncrows":
        with lock:
            Handler.store_rows(cmd)
        return {"event": "ok"}
    if name == "syncstate":
        with lock:
            return {"event": "syncstate", "usersettings": list(sync_service["usersettings"].values()),
                    "playerinfos": list(sync_service["playerinfos"].values())}
    if name == "requests":
        with lock:
            return {"event": "requests", "requests": list(requests_log)}
    if name == "clear":
        with lock:
            requests_log.clear()
        return {"event": "ok"}
    raise ValueError("unknown command")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    out({"event": "listening", "port": server.server_address[1]})
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            cmd = json.loads(line)
        except ValueError as error:
            out({"event": "error", "cmd": None, "message": str(error)})
            continue
        if cmd.get("cmd") == "quit":
            out({"event": "bye"})
            break
        try:
            out(command(cmd))
        except (KeyError, ValueError, TypeError) as error:
            out({"event": "error", "cmd": cmd.get("cmd"), "message": str(error)})
    server.shutdown()


if __name__ == "__main__":
    main()
