#!/usr/bin/env python3
"""lumo_serve as its users meet it: a real server on 127.0.0.1, real HTTP
clients, answers compared byte for byte with lumo_app's output.

Usage: serve_test.py LUMO_SERVE LUMO_APP [VERSES_TXT FORMS_TXT]
With the corpus and the table of forms, the search by words is compared
with the model of tests/search_model_test.py. Every socket has a timeout and
every loop a fixed count, so a fault shows as a failure, never as a hang.
"""
import datetime
import gzip
import http.client
import json
import os
import re
import resource
import signal
import socket
import struct
import subprocess
import sys
import time
import unittest
import os
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import search_model_test  # noqa: E402

SERVE = sys.argv[1] if len(sys.argv) > 1 else "lumo_serve"
APP = sys.argv[2] if len(sys.argv) > 2 else "lumo_app"
MODEL_DATA = sys.argv[3:5] if len(sys.argv) > 4 else None


def read_daily_verses():
    """The verse-of-the-day list as the library's source writes it."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "api",
                          "daily_verses.cc")
    with open(source, encoding="utf-8") as text:
        table = text.read().split("DailyVerseTable[] = {", 1)[1].split("};", 1)[0]
    return re.findall(r'^\s*"([^"]+)",$', table, re.M)


DAILY_VERSES = read_daily_verses()
TIMEOUT = 20
# A server built with a sanitizer takes memory of its own: sizes are not
# measured there.
INSTRUMENTED = os.environ.get("LUMO_SERVE_INSTRUMENTED", "0") not in ("0", "")
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "corpus", "data")


def start_server(*extra):
    """Starts lumo_serve on a free loopback port; returns (process, port)."""
    process = subprocess.Popen(
        [SERVE, "--listen", "127.0.0.1:0", "--threads", "2", *extra],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    line = process.stderr.readline().decode()
    match = re.search(r"listening on 127\.0\.0\.1 port (\d+)", line)
    if not match:
        process.kill()
        raise RuntimeError("server did not start: " + line)
    return process, int(match.group(1))


def stop_server(process):
    process.send_signal(signal.SIGTERM)
    try:
        status = process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise
    log = process.stderr.read().decode("utf-8")
    process.stderr.close()
    return status, log


def end_server(process):
    """Kills the server if it still runs; returns what it wrote on standard
    error."""
    if process.poll() is None:
        process.kill()
    process.wait()
    log = process.stderr.read().decode()
    process.stderr.close()
    return log


def run_app(*args):
    return subprocess.run([APP, *args], capture_output=True, timeout=TIMEOUT, check=True).stdout


def quote(text):
    return urllib.parse.quote(text, safe="")


def raw_exchange(port, data, read_limit=1 << 20):
    """Sends raw bytes and reads until the server closes or read_limit bytes."""
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as sock:
        sock.sendall(data)
        received = b""
        while len(received) < read_limit:
            chunk = sock.recv(65536)
            if not chunk:
                break
            received += chunk
        return received


def split_response(raw):
    head, _, body = raw.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    fields = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        fields[name.strip().lower()] = value.strip()
    return status, fields, body


class ResponseReader:
    """Reads HTTP responses one by one from a socket, by their framing."""

    def __init__(self, sock):
        self.sock, self.data = sock, b""

    def _more(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise EOFError("connection closed")
        self.data += chunk

    def _line(self):
        for _ in range(100000):
            end = self.data.find(b"\r\n")
            if end >= 0:
                line, self.data = self.data[:end], self.data[end + 2:]
                return line
            self._more()
        raise AssertionError("no line")

    def _take(self, size):
        for _ in range(100000):
            if len(self.data) >= size:
                taken, self.data = self.data[:size], self.data[size:]
                return taken
            self._more()
        raise AssertionError("short body")

    def read(self, head=False):
        """(status, fields, body, raw_chunks): fields lower-cased; raw_chunks the
        chunk payloads as sent, for chunked answers."""
        status = int(self._line().split()[1])
        fields = {}
        for _ in range(200):
            line = self._line().decode("latin-1")
            if not line:
                break
            name, _, value = line.partition(":")
            fields[name.strip().lower()] = value.strip()
        chunks = []
        if head or status in (204, 304):
            return status, fields, b"", chunks
        if "content-length" in fields:
            return status, fields, self._take(int(fields["content-length"])), chunks
        if fields.get("transfer-encoding") == "chunked":
            for _ in range(100000):
                size = int(self._line().split(b";")[0], 16)
                if size == 0:
                    self._line()
                    return status, fields, b"".join(chunks), chunks
                chunks.append(self._take(size))
                self._line()
        body = self.data
        self.data = b""
        for _ in range(100000):
            chunk = self.sock.recv(65536)
            if not chunk:
                return status, fields, body, chunks
            body += chunk
        raise AssertionError("endless body")


def memory_kib(pid, field):
    """VmRSS or VmHWM of a process, in KiB."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no " + field)


def server_send_queues(port):
    """The bytes each of the server's connections on `port` holds in its
    kernel send queue, sent or not, from /proc/net/tcp."""
    queues = []
    with open("/proc/net/tcp") as table:
        next(table)
        for line in table:
            fields = line.split()
            local, state, queue = fields[1], fields[3], fields[4]
            if int(local.split(":")[1], 16) == port and state == "01":
                queues.append(int(queue.split(":")[0], 16))
    return queues


def exchange(port, data, head=False, count=1):
    """Sends raw bytes and reads `count` responses by their framing."""
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as sock:
        sock.sendall(data)
        reader = ResponseReader(sock)
        return [reader.read(head) for _ in range(count)]


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process, cls.port = start_server("--timeout", "3")
        cls.books = {b["index"]: b for b in cls.get_json("/v1/books")[1]["books"]}
        cls.books_by_usfm = {b["usfm"]: b for b in cls.books.values()}

    @classmethod
    def tearDownClass(cls):
        status, cls.log = stop_server(cls.process)
        if status != 0:
            raise AssertionError("server exit status %d" % status)

    @classmethod
    def request(cls, path, method="GET", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", cls.port, timeout=TIMEOUT)
        try:
            connection.request(method, path, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    @classmethod
    def get_json(cls, path):
        status, headers, body = cls.request(path)
        # Strict: every answer must be UTF-8 JSON.
        return status, json.loads(body.decode("utf-8", errors="strict")), headers

    def printed(self, verse):
        code = self.books[verse["book"]]["code"]
        return "%s %d:%d %s\n" % (code, verse["chapter"], verse["verse"], verse["text"])

    # ---- lumo's own routes against lumo_app --------------------------------

    def test_search_equals_lumo_app(self):
        cases = ["jesus wept", "{hairs of your head} NUMBERED", "Love", "", "!!! ...",
                 "{}", "the", "été", "zzzznotaword", "{in the beginning}"]
        for query in cases:
            with self.subTest(query=query):
                status, answer, _ = self.get_json("/v1/search?q=" + quote(query))
                self.assertEqual(status, 200)
                self.assertEqual(answer["query"], query)
                self.assertEqual(answer["count"], len(answer["verses"]))
                text = '\n\nSEARCH RESULTS for "%s":\n\n' % query
                if not answer["terms"]:
                    text += "\nNo valid search phrases or words were supplied.\n\n"
                else:
                    text += "".join(self.printed(v) for v in answer["verses"])
                    text += "\nNumber of search hits: %d\n\n" % answer["count"]
                self.assertEqual(text.encode(), run_app("-s", query))

    def test_search_by_words_equals_the_model(self):
        if MODEL_DATA is None:
            self.skipTest("no corpus and forms given")
        corpus = search_model_test.Corpus(*MODEL_DATA)
        # mode, scope, offset, limit, order, query
        cases = [
            ("word", "", 0, None, "canonical", "love one another"),
            ("word", "", 0, 20, "canonical", "lord"),
            ("word", "NT", 5, 10, "canonical", '"love one another" -Rom'),
            ("forms", "", 0, None, "canonical", "speak moses"),
            ("forms", "Rom-Phm", 0, 3, "relevance", "love"),
            ("word", "Ps 119", 0, None, "canonical", "{thy word} -law"),
            ("word", "Matt 5-7", 2, None, "relevance", "blessed are"),
            ("word", "John", 0, None, "canonical", "God's"),
            ("forms", "", 3011, 20, "canonical", "go"),
            ("substring", "OT", 0, 5, "canonical", "love one"),
            ("word", "", 0, None, "canonical", "e " * 500),
        ]
        for mode, scope, offset, limit, order, query in cases:
            with self.subTest(mode=mode, scope=scope, query=query[:40]):
                path = "/v1/search?q=%s&mode=%s&order=%s" % (quote(query), mode, order)
                if scope:
                    path += "&scope=" + quote(scope)
                if offset:
                    path += "&offset=%d" % offset
                if limit is not None:
                    path += "&limit=%d" % limit
                status, answer, _ = self.get_json(path)
                self.assertEqual(status, 200)
                want = search_model_test.model_answer(
                    corpus, query, mode, scope, offset, limit, order, answer["terms"])
                self.assertEqual((answer["mode"], answer["order"], answer["offset"],
                                  answer["limit"], answer.get("scope", "")),
                                 (mode, order, offset, limit, scope))
                got = {"terms": answer["terms"], "count": answer["count"],
                       "total": answer["total_matches"],
                       "verses": [[v["index"], v["matches"]] for v in answer["verses"]]}
                self.assertEqual(search_model_test.compare(corpus, path, got, want), [])

    def test_search_refuses_what_it_cannot_read(self):
        for path, message in [
                ("/v1/search?q=love&mode=Word", "mode must be substring, word or forms"),
                ("/v1/search?q=love&order=newest", "order must be canonical or relevance"),
                ("/v1/search?q=love&limit=-5", "limit must be a number of verses, 0 or more"),
                ("/v1/search?q=love&offset=1.5", "offset must be a number of verses, 0 or more"),
                ("/v1/search?q=love&scope=Hezekiah", "scope 'Hezekiah' is not OT, NT, a book, "
                 "a range of books or a reference"),
                ("/v1/search?q=love&scope=Rev-Gen", "scope 'Rev-Gen' ends before it starts")]:
            with self.subTest(path=path):
                status, answer, headers = self.get_json(path)
                self.assertEqual(status, 400)
                self.assertEqual(answer, {"error": message})
                self.assertTrue(headers["Content-Type"].startswith("application/json"))

    def test_lookup_equals_lumo_app(self):
        cases = ["jn 3:16", "ge 1:1-3; ex 4:11", "xx 1:1", "jn 3:16,18; 1 john 3:16",
                 "ps 119", "rev 22:20-99", "ge 50:30", "gen 1:1; xx; ex 1:1", "; ;",
                 "jude", "1 co 13:4-8, 13", "mt 5:3-12 ; lk 6:20", "ge-ex", "gen-rev"]
        for query in cases:
            with self.subTest(query=query):
                status, answer, _ = self.get_json("/v1/lookup?q=" + quote(query))
                self.assertEqual(status, 200)
                self.assertEqual(answer["query"], query)
                text = '\n\nLOOKUP RESULTS for "%s":\n' % query
                for group in answer["references"]:
                    text += "\n" + "".join(self.printed(v) for v in group["verses"])
                    for problem in group["problems"]:
                        self.assertIn(problem["kind"], ("unknown_chunk", "incorrect_reference"))
                        text += problem["message"] + "\n"
                self.assertEqual(text.encode(), run_app("-l", query))

    def test_whole_bible_is_streamed_and_repeats_are_refused(self):
        status, headers, body = self.request("/v1/lookup?q=gen-rev")
        self.assertEqual(status, 200)
        self.assertEqual(headers.get("Transfer-Encoding"), "chunked")
        verses = json.loads(body)["references"][0]["verses"]
        self.assertEqual(len(verses), 31103)
        self.assertEqual([v["index"] for v in verses], list(range(31103)))
        status, answer, _ = self.get_json("/v1/lookup?q=" + quote(";".join(["gen-rev"] * 200)))
        self.assertEqual(status, 413)
        self.assertIn("error", answer)
        # Twice the Bible is the cap: two passes, three refused.
        self.assertEqual(self.get_json("/v1/lookup?q=gen-rev;gen-rev")[0], 200)
        self.assertEqual(self.get_json("/v1/lookup?q=gen-rev;gen-rev;ge+1:1")[0], 413)

    def test_verse_by_index(self):
        for index, reference in [(0, "ge 1:1"), (26136, "jn 3:16"), (31102, "rev 22:21")]:
            status, answer, _ = self.get_json("/v1/verses/%d" % index)
            self.assertEqual(status, 200)
            self.assertEqual(answer["verse"]["index"], index)
            expected = '\n\nLOOKUP RESULTS for "%s":\n\n' % reference
            self.assertEqual((expected + self.printed(answer["verse"])).encode(),
                             run_app("-l", reference))
        for bad in ["31103", "-1", "abc", "1e3", "", "0x10", "99999999999"]:
            status, answer, _ = self.get_json("/v1/verses/" + bad)
            self.assertEqual(status, 404, bad)
            self.assertIn("error", answer)

    def test_books(self):
        self.assertEqual(len(self.books), 66)
        self.assertEqual(self.books[1]["name"], "Genesis")
        self.assertEqual(self.books[43]["usfm"], "JHN")
        self.assertEqual(self.books[66]["last_verse"], 31102)
        total = sum(b["last_verse"] - b["first_verse"] + 1 for b in self.books.values())
        self.assertEqual(total, 31103)

    @staticmethod
    def daily_verse(day):
        """The list's entry for a date, as the server writes a range (an en dash)."""
        entry = DAILY_VERSES[(day - datetime.date(1970, 1, 1)).days % len(DAILY_VERSES)]
        return entry.replace("-", "\u2013")

    def test_random_and_verse_of_the_day(self):
        for _ in range(5):
            status, answer, _ = self.get_json("/v1/random")
            self.assertEqual(status, 200)
            self.assertTrue(0 <= answer["verse"]["index"] < 31103)
        first = self.get_json("/v1/votd?date=2026-12-13")[1]
        self.assertEqual(first, self.get_json("/v1/votd?date=2026-12-13")[1])
        self.assertEqual(first["date"], "2026-12-13")
        days = {self.get_json("/v1/votd?date=2026-01-%02d" % d)[1]["verses"][0]["index"]
                for d in range(1, 11)}
        self.assertEqual(len(days), 10)
        today = self.get_json("/v1/votd")[1]
        self.assertRegex(today["date"], r"^\d{4}-\d\d-\d\d$")
        self.assertEqual(today["reference"], self.daily_verse(
            datetime.datetime.now(datetime.timezone.utc).date()))
        # The day's entry of the library's list, counted from 1970-01-01.
        for date in ["1970-01-01", "1970-01-02", "1969-12-31", "2024-02-29", "2026-12-14",
                     "2100-03-01"]:
            with self.subTest(date=date):
                answer = self.get_json("/v1/votd?date=" + date)[1]
                day = datetime.date.fromisoformat(date)
                self.assertEqual(answer["reference"], self.daily_verse(day))
                passage = self.get_json("/v1/passage?ref=" + quote(self.daily_verse(day)))[1]
                self.assertEqual(answer["verses"], passage["passages"][0]["verses"])
                self.assertEqual(answer["osis"], passage["passages"][0]["osis"])
        self.assertEqual(self.get_json("/v1/votd?date=1970-01-01")[1]["reference"],
                             "John 3:16")
        for bad in ["2026-02-30", "2026-13-01", "0000-01-01", "2026-1-01", "abc", "2026-01-01x"]:
            status, answer, _ = self.get_json("/v1/votd?date=" + bad)
            self.assertEqual(status, 400, bad)
            self.assertIn("error", answer)
        self.assertEqual(self.get_json("/v1/votd?date=2024-02-29")[0], 200)

    # ---- the /data routes ----------------------------------------------------

    def test_data_routes(self):
        status, answer, _ = self.get_json("/data/kjv")
        self.assertEqual(status, 200)
        self.assertEqual(answer["translation"]["identifier"], "kjv")
        self.assertEqual(len(answer["books"]), 66)
        # URLs are absolute, from the Host the client sent.
        base = "http://127.0.0.1:%d" % self.port
        self.assertEqual(answer["books"][42], {"id": "JHN", "name": "John",
                                               "url": base + "/data/kjv/JHN"})
        status, answer, _ = self.get_json("/data/kjv/JHN")
        self.assertEqual(len(answer["chapters"]), 21)
        for path in ["/data/kjv/JHN/3", "/data/kjv/john/3", "/data/kjv/jn/3/",
                     "/data/kjv/JHN/3?translation=KJV"]:
            status, answer, _ = self.get_json(path)
            self.assertEqual(status, 200, path)
            verse = answer["verses"][15]
            self.assertEqual((verse["book_id"], verse["book"], verse["chapter"], verse["verse"]),
                             ("JHN", "John", 3, 16))
            self.assertEqual(len(answer["verses"]), 36)
            line = run_app("-l", "jn 3:16").decode().splitlines()[-1]
            self.assertEqual(line, "Jhn 3:16 " + verse["text"])
        for _ in range(5):
            book = self.get_json("/data/kjv/random/OT")[1]["random_verse"]["book_id"]
            self.assertIn(book, [b["usfm"] for i, b in self.books.items() if i <= 39])
            book = self.get_json("/data/kjv/random/NT")[1]["random_verse"]["book_id"]
            self.assertIn(book, [b["usfm"] for i, b in self.books.items() if i >= 40])
            book = self.get_json("/data/kjv/random/JHN,rev")[1]["random_verse"]["book_id"]
            self.assertIn(book, ["JHN", "REV"])
        for path in ["/data/kjv/XYZ", "/data/kjv/JHN/22", "/data/kjv/JHN/0", "/data/kjv/JHN/3/4",
                     "/data/kjv/random/JHN,XYZ", "/data/kjv/JHN/3?translation=web", "/nowhere"]:
            status, answer, _ = self.get_json(path)
            self.assertEqual(status, 404, path)
            self.assertIn("error", answer)

    def test_jsonp(self):
        # Names a script may call: identifiers joined by dots, up to 64 bytes.
        good = ["my.cb_1", "cb", "$", "_", "$jq.fn$2", "jQuery3210_16", "A.b.C", "x" * 64]
        for name in good:
            for path in ["/data/kjv/JHN/3", "/jn%203:16"]:
                with self.subTest(name=name, path=path):
                    plain = self.request(path)[2]
                    status, headers, body = self.request(path + "?callback=" + quote(name))
                    self.assertEqual(status, 200)
                    self.assertEqual(headers["Content-Type"],
                                     "application/javascript; charset=utf-8")
                    self.assertEqual(body, b"/**/" + name.encode() + b"(" + plain + b");")
        # Anything else could run as script in the page that loads the answer.
        bad = ["alert(1)//", "cb(1)", "a.b(c)", "a(", "a)", "(a", ")", "(", "a()", "f(x).y",
               "a;b", "a,b", "a=b", "a+b", "a[0]", "a['b']", "a{", "a}", "a<b", "a>b", "a\\b",
               "a/b", "a*b", "a`b", "a'b", 'a"b', "a:b", "a!b", "a?b", "a|b", "a&b", "a#b",
               "a%b", "a@b", "a^b", "a~b", "1abc", "a.1b", ".a", "a..b", "a.", "", "x" * 65,
               "a-b", "a b", " a", "a\tb", "a\nb", "\u00e9t\u00e9", "a\u2028b", "\u0430"]
        for name in bad:
            for path in ["/data/kjv/JHN/3", "/jn%203:16", "/data/kjv/random"]:
                with self.subTest(name=name, path=path):
                    status, headers, body = self.request(path + "?callback=" + quote(name))
                    self.assertEqual(status, 400)
                    self.assertEqual(headers["Content-Type"], "application/json; charset=utf-8")
                    # The same fixed answer whatever the name: nothing of it echoed.
                    self.assertEqual(json.loads(body), {
                        "error": "callback must be a JavaScript identifier or dotted name"})

    # ---- GET /{reference} and the recognizer ---------------------------------

    def test_reference_route_equals_lumo_app(self):
        cases = [("/john 3:16", "jn 3:16", "John 3:16"),
                 ("/jn3:16-18", "jn 3:16-18", "John 3:16-18"),
                 ("/1 john 3:16,18", "1jn 3:16,18", None),
                 ("/john 3:16; rom 8:28", "jn 3:16; ro 8:28", None),
                 ("/ps 23", "ps 23", None),
                 ("/jude 3", "jude 1:3", "Jude 3")]
        for path, lookup, display in cases:
            with self.subTest(path=path):
                status, answer, headers = self.get_json(quote(path).replace("%2F", "/"))
                self.assertEqual(status, 200)
                if display:
                    self.assertEqual(answer["reference"], display)
                self.assertEqual((answer["translation_id"], answer["translation_name"],
                                  answer["translation_note"]),
                                 ("kjv", "King James Version", "Public Domain"))
                lines = run_app("-l", lookup).decode().split("\n")
                verse_lines = [l for l in lines if re.match(r"^\S+ \d+:\d+ ", l)]
                got = ["%s %d:%d %s" % (self.books_by_usfm[v["book_id"]]["code"], v["chapter"],
                                        v["verse"], v["text"]) for v in answer["verses"]]
                self.assertEqual(got, verse_lines)
                self.assertEqual(answer["text"], "".join(v["text"] + "\n"
                                                         for v in answer["verses"]))
                self.assertEqual(headers["Access-Control-Allow-Origin"], "*")
        answer = self.get_json("/jn%203:16-17?verse_numbers=true&translation=kjv")[1]
        self.assertTrue(answer["text"].startswith("(16) For God so loved"))
        self.assertIn("\n(17) For God sent not", answer["text"])
        status, headers, body = self.request("/jn%203:16?callback=show")
        self.assertTrue(body.startswith(b"/**/show({") and body.endswith(b");"))
        for path in ["/ps%20151", "/jude%2026", "/hello", "/xyz%203:16", "/hello%20john%203:16",
                     "/jn%203:16?translation=web", "/favicon.ico"]:
            status, answer, _ = self.get_json(path)
            self.assertEqual(status, 404, path)
            self.assertIn("error", answer)
        self.assertIn("150", self.get_json("/ps%20151")[1]["error"])
        # A misspelt book's 404 lists what it most likely meant, byte for byte.
        for path, body in [("/jhon+3:16", b'{"error":"not found","suggestions":["John 3:16"]}'),
                           ("/mathew%205:3-12",
                            b'{"error":"not found","suggestions":["Matthew 5:3-12"]}'),
                           ("/john+3:16;+jhon+4:11", b'{"error":"not found","suggestions":'
                                                     b'["John 4:11","Jonah 4:11"]}'),
                           ("/jhon+3:16;+rom+8:28",
                            b'{"error":"not found","suggestions":["John 3:16"]}'),
                           ("/xyz%203:16", b'{"error":"not found"}'),
                           ("/hello", b'{"error":"not found"}')]:
            with self.subTest(path=path):
                status, headers, got = self.request(path)
                self.assertEqual((status, got), (404, body))
        status, answer, _ = self.get_json("/genesis%201-50")
        self.assertEqual((status, len(answer["verses"])), (200, 1533))

    def test_references_route(self):
        text = "As John 3:16-18 says, and Ps 151 does not; see Jude 3."
        status, answer, _ = self.get_json("/v1/references?text=" + quote(text))
        self.assertEqual(status, 200)
        self.assertEqual(answer["text"], text)
        found = answer["references"]
        self.assertEqual([r["status"] for r in found], ["found", "no_such_chapter", "found"])
        self.assertEqual([text.encode()[r["start"]:r["end"]].decode() for r in found],
                         ["John 3:16-18", "Ps 151", "Jude 3"])
        self.assertEqual(found[0]["osis"], "John.3.16-John.3.18")
        self.assertEqual(found[0]["display"], "John 3:16–18")
        self.assertEqual(found[0]["ranges"], [{"first": 26136, "last": 26138}])
        self.assertIn("problem", found[1])
        self.assertEqual(self.get_json("/v1/references?text=nothing+here")[1]["references"], [])
        self.assertEqual(self.get_json("/v1/references")[0], 400)

    # ---- the public Bible API's documented request forms -------------------

    def test_compatible_request_forms(self):
        reference_keys = ["reference", "verses", "text", "translation_id", "translation_name",
                          "translation_note"]
        data = "http://127.0.0.1:%d/data" % self.port
        # Path, then the members of the answer, and what they must hold.
        cases = [
            ("/john 3:16", reference_keys, {"reference": "John 3:16", "verses": 1}),
            ("/john+3:16", reference_keys, {"reference": "John 3:16", "verses": 1}),
            ("/john%203:16", reference_keys, {"reference": "John 3:16", "verses": 1}),
            ("/jn3:16", reference_keys, {"reference": "John 3:16", "verses": 1}),
            ("/romans+12:1-2", reference_keys, {"reference": "Romans 12:1-2", "verses": 2}),
            ("/romans 12:1-2,5-7", reference_keys, {"verses": 5}),
            ("/john 3:16;rom 8:28", reference_keys, {"verses": 2}),
            ("/john 3:16?translation=kjv", reference_keys, {"verses": 1}),
            ("/john 3:16-17?verse_numbers=true", reference_keys, {"verses": 2}),
            ("/jude 1", reference_keys, {"verses": 1}),
            ("/jude 1?single_chapter_book_matching=indifferent", reference_keys, {"verses": 25}),
            ("/?random=verse", reference_keys, {"verses": 1}),
            ("/?random=Verse&translation=kjv", reference_keys, {"verses": 1}),
            ("/data", ["translations"], {"translations": [{
                "identifier": "kjv", "name": "King James Version", "language": "English",
                "language_code": "eng", "license": "Public Domain", "url": data + "/kjv"}]}),
            ("/data/kjv", ["translation", "books"], {"books": 66}),
            ("/data/kjv/JHN", ["translation", "chapters"], {"chapters": 21}),
            ("/data/kjv/JHN/3", ["translation", "verses", "previous", "next"],
             {"verses": 36, "previous": {"book_id": "JHN", "chapter": 2,
                                          "url": data + "/kjv/JHN/2"},
              "next": {"book_id": "JHN", "chapter": 4, "url": data + "/kjv/JHN/4"}}),
            ("/data/kjv/GEN/1", ["translation", "verses", "previous", "next"],
             {"verses": 31, "previous": None}),
            ("/data/kjv/random", ["translation", "random_verse"], {}),
            ("/data/kjv/random/NT", ["translation", "random_verse"], {}),
            ("/data/kjv/random/JHN,REV", ["translation", "random_verse"], {}),
        ]
        for path, keys, holds in cases:
            with self.subTest(path=path):
                status, answer, headers = self.get_json(path.replace(" ", "%20"))
                self.assertEqual(status, 200)
                self.assertEqual(list(answer), keys)
                for key, value in holds.items():
                    got = answer[key]
                    self.assertEqual(len(got) if isinstance(value, int) else got, value)
        status, headers, body = self.request("/jude%201",
                                             headers={"X-Single-Chapter-Book-Matching":
                                                      "indifferent"})
        self.assertEqual(len(json.loads(body)["verses"]), 25)
        # The field changes the answer: a shared cache must keep it apart.
        self.assertEqual(headers["Vary"], "Accept-Encoding, X-Single-Chapter-Book-Matching")
        self.assertEqual(self.request("/john%203:16")[1]["Vary"], "X-Single-Chapter-Book-Matching")
        self.assertEqual(self.request("/v1/lookup?q=jn+3")[1]["Vary"], "Accept-Encoding")
        self.assertEqual(self.get_json("/jude%203?single_chapter_book_matching=indifferent")[0],
                         404)
        # Every JSONP name the public API takes.
        plain = self.request("/john%203:16")[2]
        for name in ["callback", "jscallback", "jsonp", "jsoncallback"]:
            status, headers, body = self.request("/john%203:16?" + name + "=f")
            self.assertEqual((status, body), (200, b"/**/f(" + plain + b");"), name)
        # / is a page listing the routes.
        status, headers, body = self.request("/")
        self.assertEqual((status, headers["Content-Type"]), (200, "text/html; charset=utf-8"))
        for route in [b"/v1/search", b"/v1/passage", b"/data/kjv/BOOK/CHAPTER", b"/REFERENCE"]:
            self.assertIn(b"<code>" + route + b"</code>", body)

    # ---- people's references on lumo's own routes ----------------------------

    def test_passage_reads_references_as_people_write_them(self):
        status, answer, _ = self.get_json("/v1/passage?ref=" + quote(
            "1 John 3:16; Ps 151; Jonh 3:16, Gen 1:1-3"))
        self.assertEqual(status, 200)
        parts = answer["passages"]
        self.assertEqual([p["text"] for p in parts], ["1 John 3:16", "Ps 151", "Jonh 3:16",
                                                      "Gen 1:1-3"])
        self.assertEqual([p["status"] for p in parts],
                         ["found", "no_such_chapter", "no_such_book", "found"])
        self.assertEqual(parts[1]["reason"], "Psalms has 150 chapters")
        self.assertEqual(parts[2]["reason"], 'no book is called "Jonh"')
        self.assertEqual(parts[2]["suggestions"], ["John 3:16", "Joshua 3:16"])
        # Suggestions for misspelt book names: those that name verses, else
        # those that do not (for the reason they will get), else none.
        for ref, suggestions in [("Jhon 3:16", ["John 3:16"]),
                                 ("Mathew 5:3-12", ["Matthew 5:3-12"]),
                                 ("1 Jhon 4:8", ["1 John 4:8"]),
                                 ("Jhon 4:11", ["John 4:11", "Jonah 4:11"]),
                                 ("Jhon 30", ["John 30", "Jonah 30"]),
                                 ("Genisis", ["Genesis"]),
                                 ("Xyzzy 3:16", []),
                                 ("Qq 1", [])]:
            with self.subTest(ref=ref):
                part = self.get_json("/v1/passage?ref=" + quote(ref))[1]["passages"]
                self.assertEqual(len(part), 1)
                self.assertEqual((part[0]["status"], part[0]["suggestions"]),
                                 ("no_such_book", suggestions))
        self.assertEqual([len(p["verses"]) for p in parts], [1, 0, 0, 3])
        verse = parts[0]["verses"][0]
        self.assertEqual((verse["book_id"], verse["osis"], verse["usfm"], verse["index"]),
                         ("1John", "1John", "1JN", self.get_json("/v1/lookup?q=1jn+3:16")[1]
                          ["references"][0]["verses"][0]["index"]))
        # A whole chapter knows its neighbours, across books and at the ends.
        for ref, previous, following in [("John 3", "John 2", "John 4"),
                                         ("Malachi 4", "Malachi 3", "Matthew 1"),
                                         ("Gen 1", None, "Genesis 2"),
                                         ("Rev 22", "Revelation 21", None)]:
            part = self.get_json("/v1/passage?ref=" + quote(ref))[1]["passages"][0]
            self.assertEqual(part["previous"] and part["previous"]["reference"], previous, ref)
            self.assertEqual(part["next"] and part["next"]["reference"], following, ref)
        self.assertNotIn("next", self.get_json("/v1/passage?ref=John+3:16")[1]["passages"][0])
        self.assertEqual(self.get_json("/v1/passage")[0], 400)

    def test_references_with_their_verses(self):
        text = "As John 3:16-17 says, and Ps 151 does not."
        answer = self.get_json("/v1/references?verses=1&text=" + quote(text))[1]
        found = answer["references"]
        self.assertEqual([len(r["verses"]) for r in found], [2, 0])
        self.assertEqual([v["index"] for v in found[0]["verses"]], [26136, 26137])
        self.assertNotIn("verses", self.get_json("/v1/references?text=" + quote(text))[1]
                         ["references"][0])

    # ---- hostile requests ---------------------------------------------------

    def test_only_get_head_and_options(self):
        for method in ["POST", "PUT", "DELETE", "PATCH", "TRACE", "BREW"]:
            status, headers, body = self.request("/healthz", method=method)
            self.assertEqual(status, 405, method)
            self.assertEqual(headers["Allow"], "GET, HEAD, OPTIONS")
            self.assertIn("error", json.loads(body))

    def test_head_has_the_get_headers_and_no_body(self):
        for path in ["/v1/verses/1", "/v1/lookup?q=gen-rev", "/nowhere"]:
            get_status, get_headers, get_body = self.request(path)
            status, headers, body = self.request(path, method="HEAD")
            self.assertEqual((status, body), (get_status, b""))
            self.assertEqual(headers.get("Content-Length"), get_headers.get("Content-Length"))
            self.assertEqual(headers.get("Content-Type"), get_headers.get("Content-Type"))

    def test_cors_on_every_answer(self):
        for path in ["/healthz", "/v1/verses/1", "/nowhere", "/v1/lookup?q=gen-rev"]:
            self.assertEqual(self.request(path)[1]["Access-Control-Allow-Origin"], "*")

    def test_bad_encoding_is_400(self):
        for path in ["/v1/search?q=%00", "/v1/search?q=%ff", "/v1/search?q=%zz", "/v1/search?q=%",
                     "/v1/search?q=%4", "/v1/search?q=%c0%af", "/v1/search?q=%ed%a0%80",
                     "/v1/lookup?q=a%F4%90%80%80", "/v1/verses/%001", "/v1%2fbooks%00"]:
            status, answer, _ = self.get_json(path)
            self.assertEqual(status, 400, path)
            self.assertIn("error", answer)
        self.assertEqual(self.get_json("/v1/search?q=%C3%A9t%C3%A9")[1]["query"], "été")
        self.assertEqual(self.get_json("/v1/search?q=a+b%2Bc")[1]["query"], "a b+c")
        self.assertEqual(self.get_json("/v1/search")[0], 400)

    def test_oversized_requests(self):
        cases = [
            (b"GET /v1/search?q=" + b"a" * 5000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 414),
            (b"GET /v1/search?q=" + b"a" * 40000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 414),
            (b"GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + b"b" * 40000 + b"\r\n\r\n", 431),
            (b"GET / HTTP/1.1\r\n" + b"".join(b"X-F%d: v\r\n" % i for i in range(150)) + b"\r\n",
             431),
            (b"GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 400),
            (b"GARBAGE\r\n\r\n", 400),
            (b"GET /healthz HTTP/9.9\r\n\r\n", 400),
        ]
        for request, expected in cases:
            with self.subTest(expected=expected, start=request[:30]):
                status, fields, body = split_response(raw_exchange(self.port, request))
                self.assertEqual(status, expected)
                self.assertEqual(fields["connection"], "close")
                self.assertIn("error", json.loads(body))

    def test_targets_that_are_no_path_are_400_with_our_message(self):
        for target in [b"?", b"?x=1", b"john%203:16", b"x"]:
            with self.subTest(target=target):
                raw = raw_exchange(self.port, b"GET " + target + b" HTTP/1.1\r\nHost: x\r\n"
                                   b"Connection: close\r\n\r\n")
                status, _, body = split_response(raw)
                self.assertEqual((status, json.loads(body)),
                                 (400, {"error": "the request target must start with '/'"}))

    # ---- HTTP as RFC 9110 and 9112 say -------------------------------------

    def test_head_sends_no_body_and_keeps_the_connection(self):
        # A HEAD of a streamed answer, then a GET on the same connection: the
        # GET's answer must start right after the HEAD's header.
        for path in [b"/v1/lookup?q=gen-rev", b"/v1/verses/1", b"/john+3:16"]:
            with self.subTest(path=path):
                head, get = exchange(self.port, b"HEAD " + path + b" HTTP/1.1\r\nHost: x\r\n\r\n"
                                     b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", count=2,
                                     head=True)[0], None
                responses = []
                with socket.create_connection(("127.0.0.1", self.port), timeout=TIMEOUT) as sock:
                    sock.sendall(b"HEAD " + path + b" HTTP/1.1\r\nHost: x\r\n\r\n"
                                 b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
                    reader = ResponseReader(sock)
                    responses.append(reader.read(head=True))
                    responses.append(reader.read())
                self.assertEqual(responses[0][0], 200)
                self.assertEqual(responses[1][:1] + responses[1][2:3], (200, b'{"status":"ok"}'))

    def test_a_request_after_head_is_framed_as_its_own(self):
        # A refusal after a HEAD on the same connection sends its body,
        # whichever step refuses it.
        for second in [b"GET /v1/books HTTP/1.1\r\n\r\n", b"NOT HTTP\r\n\r\n",
                       b"GET /" + b"a" * 5000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"]:
            with self.subTest(second=second[:20]):
                with socket.create_connection(("127.0.0.1", self.port), timeout=TIMEOUT) as sock:
                    sock.sendall(b"HEAD /healthz HTTP/1.1\r\nHost: x\r\n\r\n" + second)
                    reader = ResponseReader(sock)
                    head, refused = reader.read(head=True), reader.read()
                self.assertEqual(head[0], 200)
                self.assertIn(refused[0], (400, 414))
                self.assertEqual(int(refused[1]["content-length"]), len(refused[2]))
                self.assertTrue(json.loads(refused[2])["error"])

    def test_http_1_0_answers_are_never_chunked(self):
        expected = self.request("/v1/lookup?q=ps")[2]
        for request in [b"GET /v1/lookup?q=ps HTTP/1.0\r\n\r\n",
                        b"GET /v1/lookup?q=ps HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"]:
            with self.subTest(request=request):
                status, fields, body, _ = exchange(self.port, request)[0]
                self.assertEqual(status, 200)
                self.assertNotIn("transfer-encoding", fields)
                self.assertEqual(fields["connection"], "close")
                self.assertEqual(body, expected)
        # A small answer keeps its length, and HTTP/1.0 keep-alive is kept.
        small, again = exchange(self.port, b"GET /v1/verses/1 HTTP/1.0\r\nConnection: keep-alive"
                                b"\r\n\r\nGET /healthz HTTP/1.0\r\n\r\n", count=2)
        self.assertEqual((small[0], small[1]["connection"]), (200, "keep-alive"))
        self.assertEqual(again[2], b'{"status":"ok"}')

    def test_framing_faults_are_400_and_close(self):
        cases = [
            b"GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n",
            b"GET /healthz HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
            b"Content-Length: 0\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\nHost: a b\r\n\r\n",
            b"GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
            b"5\r\nhello\r\n0\r\n\r\n",
        ]
        for request in cases:
            with self.subTest(request=request):
                status, fields, body = split_response(raw_exchange(self.port, request))
                self.assertEqual(status, 400)
                self.assertEqual(fields["connection"], "close")
                self.assertIn("error", json.loads(body))

    def test_host_is_needed_of_http_1_1_only_and_absolute_form_is_taken(self):
        expected = self.request("/john%203:16")[2]
        for request in [b"GET /john%203:16 HTTP/1.0\r\n\r\n",
                        b"GET http://example.org/john%203:16 HTTP/1.1\r\nHost: x\r\n\r\n",
                        b"GET HTTP://example.org:80/john+3:16 HTTP/1.1\r\nHost: x\r\n"
                        b"Connection: close\r\n\r\n"]:
            with self.subTest(request=request):
                status, _, body, _ = exchange(self.port, request)[0]
                self.assertEqual((status, body), (200, expected))

    def test_methods_are_judged_before_the_body(self):
        # A POST announcing 10 MB it never sends is answered at once.
        with socket.create_connection(("127.0.0.1", self.port), timeout=TIMEOUT) as sock:
            sock.sendall(b"POST /v1/search HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000"
                         b"\r\nContent-Type: application/json\r\n\r\n{")
            sock.settimeout(2)
            status, fields, body, _ = ResponseReader(sock).read()
        self.assertEqual(status, 405)
        self.assertEqual(fields["allow"], "GET, HEAD, OPTIONS")
        self.assertEqual(fields["connection"], "close")
        # Without a body the connection stays.
        first, second = exchange(self.port, b"DELETE /v1/books HTTP/1.1\r\nHost: x\r\n\r\n"
                                 b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", count=2)
        self.assertEqual((first[0], second[0]), (405, 200))

    def test_cors_preflight(self):
        status, fields, body, _ = exchange(
            self.port, b"OPTIONS /v1/search?q=x HTTP/1.1\r\nHost: x\r\nOrigin: https://a.example"
            b"\r\nAccess-Control-Request-Method: GET\r\n"
            b"Access-Control-Request-Headers: content-type, x-app\r\n\r\n")[0]
        self.assertEqual((status, body), (204, b""))
        self.assertEqual(fields["access-control-allow-origin"], "*")
        self.assertEqual(fields["access-control-allow-methods"], "GET, HEAD, OPTIONS")
        self.assertEqual(fields["access-control-allow-headers"], "content-type, x-app")
        self.assertGreater(int(fields["access-control-max-age"]), 0)
        # OPTIONS without a preflight, and OPTIONS *, tell the methods.
        for target in [b"/v1/books", b"*"]:
            status, fields, _, _ = exchange(
                self.port, b"OPTIONS " + target + b" HTTP/1.1\r\nHost: x\r\n\r\n")[0]
            self.assertEqual((status, fields["allow"]), (204, "GET, HEAD, OPTIONS"))

    def test_request_line_limit_counts_the_whole_line(self):
        # 4096 bytes of request line in all: method, target and version.
        def line_of(size):
            target = b"/v1/search?q=" + b"a" * (size - len(b"GET /v1/search?q= HTTP/1.1"))
            return b"GET " + target + b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
        self.assertEqual(split_response(raw_exchange(self.port, line_of(4096)))[0], 200)
        self.assertEqual(split_response(raw_exchange(self.port, line_of(4097)))[0], 414)

    # ---- answers an app can cache and compress ------------------------------

    def test_gzip_answers_decompress_to_the_plain_ones(self):
        for path in ["/v1/search?q=lord", "/v1/lookup?q=gen-rev", "/data/kjv/JHN/3",
                     "/john+3:1-30", "/v1/books", "/v1/verses/5"]:
            with self.subTest(path=path):
                plain = self.request(path)
                packed = self.request(path, headers={"Accept-Encoding": "gzip, deflate"})
                self.assertEqual(packed[0], 200)
                if len(plain[2]) < 1024:
                    self.assertNotIn("Content-Encoding", packed[1])
                    self.assertEqual(packed[2], plain[2])
                    continue
                self.assertEqual(packed[1]["Content-Encoding"], "gzip")
                # The routes of the public Bible APIs also vary on the
                # field that says how a one-chapter book is read.
                vary = ("Accept-Encoding" if path.startswith("/v1/") else
                        "Accept-Encoding, X-Single-Chapter-Book-Matching")
                self.assertEqual(packed[1]["Vary"], vary)
                self.assertEqual(plain[1]["Vary"], vary)
                self.assertEqual(gzip.decompress(packed[2]), plain[2])
                self.assertLess(len(packed[2]), len(plain[2]) // 2)
                self.assertNotEqual(packed[1]["ETag"], plain[1]["ETag"])
        # Refused codings are not used.
        for accept in ["gzip;q=0", "identity", "br", "*;q=0"]:
            self.assertNotIn("Content-Encoding", self.request(
                "/v1/books", headers={"Accept-Encoding": accept})[1])
        self.assertEqual(self.request("/v1/books", headers={"Accept-Encoding": "*"})[1]
                         ["Content-Encoding"], "gzip")

    def test_each_gzip_chunk_can_be_read_as_it_comes(self):
        # Every chunk ends in a flush: what has come so far decompresses to
        # whole verses, never to a verse cut in its middle.
        _, fields, _, chunks = exchange(
            self.port, b"GET /v1/lookup?q=gen-rev HTTP/1.1\r\nHost: x\r\n"
            b"Accept-Encoding: gzip\r\nConnection: close\r\n\r\n")[0]
        self.assertEqual(fields["content-encoding"], "gzip")
        self.assertGreater(len(chunks), 10)
        inflate = zlib.decompressobj(wbits=31)
        text = b""
        for chunk in chunks[:-1]:
            text += inflate.decompress(chunk)
            self.assertTrue(text.endswith(b"}"), text[-80:])
        text += inflate.decompress(chunks[-1]) + inflate.flush()
        self.assertTrue(inflate.eof)
        self.assertEqual(len(json.loads(text)["references"][0]["verses"]), 31103)

    def test_etag_and_304(self):
        for path in ["/v1/verses/7", "/john+3:16", "/data/kjv/JHN/3", "/v1/lookup?q=ps+23",
                     "/v1/votd?date=2026-01-01", "/v1/votd"]:
            with self.subTest(path=path):
                status, headers, body = self.request(path)
                tag = headers["ETag"]
                self.assertRegex(tag, r'^"[0-9.]+-[0-9a-f]{16}"$')
                self.assertRegex(headers["Cache-Control"], r"^public, max-age=\d+$")
                if path == "/v1/votd":
                    self.assertLessEqual(int(headers["Cache-Control"].split("=")[1]), 86400)
                self.assertEqual(self.request(path)[1]["ETag"], tag)
                for match in [tag, "W/" + tag, '"other", ' + tag, "*"]:
                    status, again, body = self.request(path, headers={"If-None-Match": match})
                    self.assertEqual((status, body), (304, b""))
                    self.assertEqual(again["ETag"], tag)
                self.assertEqual(self.request(path, headers={"If-None-Match": '"other"'})[0], 200)
        self.assertNotEqual(self.request("/v1/verses/7")[1]["ETag"],
                            self.request("/v1/verses/8")[1]["ETag"])
        for path in ["/v1/random", "/data/kjv/random", "/?random=verse"]:
            headers = self.request(path)[1]
            self.assertNotIn("ETag", headers)
            self.assertEqual(headers["Cache-Control"], "public, max-age=0")
        for path in ["/metrics", "/healthz"]:
            self.assertEqual(self.request(path)[1]["Cache-Control"], "no-store")

    def test_keep_alive_serves_many_requests_on_one_connection(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            for index in range(0, 31103, 3000):
                connection.request("GET", "/v1/verses/%d" % index)
                response = connection.getresponse()
                self.assertEqual(json.loads(response.read())["verse"]["index"], index)
            connection.request("GET", "/v1/lookup?q=ps")
            response = connection.getresponse()
            self.assertEqual(len(json.loads(response.read())["references"][0]["verses"]), 2461)
            connection.request("GET", "/healthz")
            self.assertEqual(connection.getresponse().read(), b'{"status":"ok"}')
        finally:
            connection.close()

    def test_idle_and_slow_connections_neither_block_nor_stay(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(max(soft, 4096), hard), hard))
        idle = []
        try:
            for _ in range(1000):
                idle.append(socket.create_connection(("127.0.0.1", self.port), timeout=TIMEOUT))
            # A client that trickles its request, a byte at a time.
            slow = socket.create_connection(("127.0.0.1", self.port), timeout=TIMEOUT)
            idle.append(slow)
            slow.sendall(b"GET /healthz HT")
            started = time.monotonic()
            status, _, body = self.request("/v1/verses/0")
            self.assertEqual(status, 200)
            self.assertLess(time.monotonic() - started, 2.0)
            # The server's timeout is 3 s: every idle socket is closed by then.
            deadline = time.monotonic() + 10
            for sock in idle:
                sock.settimeout(max(0.1, deadline - time.monotonic()))
                self.assertEqual(sock.recv(1), b"")
            self.assertLess(time.monotonic() - started, 8.0)
        finally:
            for sock in idle:
                sock.close()
            resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))

    def test_metrics_and_health(self):
        self.request("/v1/search?q=light")
        self.request("/v1/nowhere-at-all")
        self.assertEqual(self.get_json("/healthz")[1], {"status": "ok"})
        # A request is counted once its last byte is written, which may be
        # after the client has read it: the counts are read until they show.
        for _ in range(50):
            status, headers, body = self.request("/metrics")
            text = body.decode()
            if re.search(r'_bucket\{route="healthz",le="\+Inf"\} [1-9]', text):
                break
            time.sleep(0.02)
        self.assertEqual(status, 200)
        self.assertTrue(headers["Content-Type"].startswith("text/plain; version=0.0.4"))
        self.assertRegex(text, r'lumo_serve_requests_total\{route="search",status="200"\} [1-9]')
        self.assertRegex(text, r'lumo_serve_requests_total\{route="other",status="404"\} [1-9]')
        self.assertRegex(text, r'lumo_serve_errors_total\{kind="not_found"\} [1-9]')
        # One histogram per route.
        for route in ["search", "other", "healthz"]:
            self.assertRegex(text, r'lumo_serve_request_duration_seconds_bucket\{route="%s",'
                             r'le="\+Inf"\} [1-9]' % route)
            buckets = [int(n) for n in re.findall(
                r'_bucket\{route="%s",le="[^"]+"\} (\d+)' % route, text)]
            self.assertEqual(len(buckets), 13)
            self.assertEqual(buckets, sorted(buckets))
        self.assertRegex(text, r"lumo_serve_open_connections [1-9]")
        self.assertRegex(text, r"lumo_serve_log_lines_dropped_total \d+")


def study_file_lines(name):
    """The tab-separated fields of each line of a committed study data file."""
    with open(os.path.join(DATA, name), encoding="utf-8") as data:
        return [line.rstrip("\n").split("\t") for line in data if not line.startswith("#")]


def marks_model():
    """marks.txt read literally: per verse key ("Jhn 003:016"), the members
    marks=1 adds to the verse."""
    verses = {}
    for fields in study_file_lines("marks.txt"):
        verse = verses.setdefault(fields[0], {"marks": []})
        kind = fields[1]
        if kind in ("jesus", "added", "divine-name"):
            verse["marks"].append({"kind": kind, "start": int(fields[2]), "end": int(fields[3])})
        elif kind == "paragraph":
            verse["paragraph"] = True
        elif kind == "line":
            verse.setdefault("lines", []).append(int(fields[2]))
        elif kind in ("title", "subscription"):
            verse[kind] = fields[2]
        elif kind == "note":
            verse.setdefault("notes", []).append({"at": int(fields[2]), "text": fields[3]})
        else:
            raise AssertionError("unknown line in marks.txt: %r" % fields)
    return verses


def strongs_model():
    """strongs.txt read literally: per verse key, the words strong=1 adds."""
    verses = {}
    for fields in study_file_lines("strongs.txt"):
        words = []
        for span in fields[1:]:
            start, end, *numbers = span.split(" ")
            words.append({"start": int(start), "end": int(end), "strong": numbers})
        verses[fields[0]] = words
    return verses


def lexicon_model(numbers):
    """The entries of lexicon.txt for `numbers`, as the lexicon route answers."""
    entries = {}
    for fields in study_file_lines("lexicon.txt"):
        if fields[0] not in numbers:
            continue
        renderings = []
        for item in fields[6].split("; ") if fields[6] else []:
            text, _, count = item.rpartition("=")
            renderings.append({"text": text, "count": int(count)})
        entries[fields[0]] = dict(zip(
            ["number", "lemma", "transliteration", "pronunciation", "derivation", "definition"],
            fields[:6]), renderings=renderings)
    return entries


class StudyTest(unittest.TestCase):
    """marks=1, strong=1 and /v1/lexicon against the committed data files read
    literally, and hand-checked verses of a printed KJV."""

    STUDY = {"marks", "paragraph", "lines", "title", "subscription", "notes", "words"}

    @classmethod
    def setUpClass(cls):
        cls.process, cls.port = start_server("--no-access-log")
        books = cls.get_json("/v1/books")[1]["books"]
        cls.books = {b["index"]: b for b in books}
        cls.usfm = {b["usfm"]: b for b in books}

    @classmethod
    def tearDownClass(cls):
        status, _ = stop_server(cls.process)
        if status != 0:
            raise AssertionError("server exit status %d" % status)

    # The same clients as ServeTest's, bound to this class's server.
    request = ServeTest.__dict__["request"]
    get_json = ServeTest.__dict__["get_json"]

    def key(self, book, chapter, verse):
        return "%s %03d:%03d" % (self.books[book]["code"], chapter, verse)

    def verses_by_route(self, reference, index, parameters):
        """The verse's object from every route that gives it, by route name."""
        book, chapter, number = reference
        usfm = self.books[book]["usfm"]
        lookup = "%s %d:%d" % (self.books[book]["code"], chapter, number)
        answers = {
            "verses": self.get_json("/v1/verses/%d?%s" % (index, parameters))[1]["verse"],
            "lookup": self.get_json("/v1/lookup?q=%s&%s" % (quote(lookup), parameters))[1]
            ["references"][0]["verses"][0],
            "data": self.get_json("/data/kjv/%s/%d?%s" % (usfm, chapter, parameters))[1]
            ["verses"][number - 1],
            "reference": self.get_json("/%s?%s" % (quote(lookup), parameters))[1]["verses"][0],
            "passage": self.get_json("/v1/passage?ref=%s&%s" % (quote(lookup), parameters))[1]
            ["passages"][0]["verses"][0],
            "references": self.get_json("/v1/references?text=%s&verses=1&%s"
                                        % (quote(lookup), parameters))[1]
            ["references"][0]["verses"][0],
        }
        # The verse's first words as a phrase find it among a few others.
        words = re.match(r"[A-Za-z ]*", answers["verses"]["text"]).group().split()[:4]
        phrase = quote("{%s}" % " ".join(words))
        found = self.get_json("/v1/search?q=%s&%s" % (phrase, parameters))[1]
        answers["search"] = [v for v in found["verses"] if v["index"] == index][0]
        return answers

    def study_members(self, verse):
        return {k: v for k, v in verse.items() if k in self.STUDY}

    def test_the_table_of_verses_as_printed(self):
        # (book, chapter, verse), index, and what a printed KJV shows there.
        def spans(verse, kind):
            return [verse["text"][m["start"]:m["end"]] for m in verse["marks"]
                    if m["kind"] == kind]
        cases = [
            ((43, 3, 16), 26136, lambda v: (
                # Every word, up to the full stop.
                self.assertEqual(v["marks"], [{"kind": "jesus", "start": 0, "end": 140}]),
                self.assertEqual(v["text"][140:], "."),
                self.assertTrue(v["paragraph"]))),
            ((43, 11, 35), 26558, lambda v: self.assertEqual(v["marks"], [])),
            ((1, 2, 4), 34, lambda v: (
                self.assertEqual(spans(v, "added"), ["are"]),
                self.assertEqual(spans(v, "divine-name"), ["LORD"]),
                self.assertEqual(v["marks"][0], {"kind": "added", "start": 6, "end": 9}))),
            ((19, 3, 1), 13958, lambda v: (
                self.assertEqual(v["title"], "A Psalm of David, when he fled from Absalom his son."),
                # Our text prints "Lord" where the divine name stands.
                self.assertEqual(spans(v, "divine-name"), ["Lord"]),
                self.assertEqual(v["lines"], [0]))),
            ((19, 119, 1), 15899, lambda v: (
                self.assertEqual(v["notes"], [{"at": 25,
                                               "text": "undefiled: or, perfect, or, sincere"}]),
                self.assertTrue(v["text"][:25].endswith("undefiled")),
                self.assertEqual(v["title"], "\u05d0 ALEPH."))),
            ((58, 13, 25), 30266, lambda v: self.assertEqual(
                v["subscription"], "Written to the Hebrews from Italy by Timothy.")),
            ((42, 8, 45), 25290, lambda v: (
                self.assertEqual(spans(v, "jesus"), ["Who touched me", "Who touched me"]),
                self.assertEqual(spans(v, "added"), ["thee"]))),
        ]
        for reference, index, check in cases:
            with self.subTest(reference=reference):
                answers = self.verses_by_route(reference, index, "marks=1")
                own = answers["verses"]
                self.assertEqual((own["book"], own["chapter"], own["verse"], own["index"]),
                                 reference + (index,))
                self.assertNotIn("words", own)
                check(own)
                # Every route gives the same members besides its own.
                plain = self.verses_by_route(reference, index, "marks=0")
                for route, verse in answers.items():
                    # A search's matches close the verse, after the study members.
                    own_keys = [key for key in plain[route] if key != "matches"]
                    self.assertEqual(list(verse)[:len(own_keys)], own_keys, route)
                    self.assertEqual(verse, dict(plain[route], **self.study_members(own)), route)

    def test_the_table_of_words_and_their_numbers(self):
        cases = [((1, 1, 1), 0, [("beginning", ["H7225"]), ("God", ["H430"]),
                                 ("created", ["H1254"])]),
                 ((43, 3, 16), 26136, [("loved", ["G25"]), ("the world", ["G2889"])]),
                 ((43, 11, 35), 26558, [("Jesus", ["G2424"]), ("wept", ["G1145"])])]
        for reference, index, expected in cases:
            with self.subTest(reference=reference):
                answers = self.verses_by_route(reference, index, "strong=1")
                own = answers["verses"]
                self.assertNotIn("marks", own)
                numbers = {own["text"][w["start"]:w["end"]]: w["strong"] for w in own["words"]}
                for word, strong in expected:
                    self.assertEqual(numbers[word], strong, word)
                for route, verse in answers.items():
                    self.assertEqual(self.study_members(verse), {"words": own["words"]}, route)
                both = self.get_json("/v1/verses/%d?marks=1&strong=true" % index)[1]["verse"]
                marks = self.get_json("/v1/verses/%d?marks=1" % index)[1]["verse"]
                self.assertEqual(both, dict(marks, words=own["words"]))

    def test_every_verse_equals_the_data_files(self):
        marks, strongs = marks_model(), strongs_model()
        status, headers, body = self.request("/v1/lookup?q=gen-rev&marks=1&strong=1")
        self.assertEqual(status, 200)
        verses = json.loads(body)["references"][0]["verses"]
        self.assertEqual([v["index"] for v in verses], list(range(31103)))
        for verse in verses:
            key = self.key(verse["book"], verse["chapter"], verse["verse"])
            expected = dict(marks.get(key, {"marks": []}), words=strongs.get(key, []))
            if self.study_members(verse) != expected:
                self.fail("%s: %r, expected %r" % (key, self.study_members(verse), expected))
            for mark in verse["marks"] + verse["words"]:
                self.assertTrue(0 <= mark["start"] < mark["end"] <= len(verse["text"]), key)

    def test_without_marks_and_strong_the_answers_are_unchanged(self):
        paths = ["/v1/verses/26136", "/v1/lookup?q=ps+119:1-3", "/v1/search?q=jesus+wept",
                 "/data/kjv/HEB/13", "/jn%203:16", "/v1/votd?date=2026-01-02",
                 "/v1/passage?ref=Ps+3", "/v1/references?text=see+Heb+13:25&verses=1"]
        for path in paths:
            with self.subTest(path=path):
                plain = self.request(path)[2]
                joiner = "&" if "?" in path else "?"
                for off in ["marks=0", "strong=0", "marks=false&strong=FALSE"]:
                    self.assertEqual(self.request(path + joiner + off)[2], plain)
                self.assertNotRegex(plain, rb'"(marks|paragraph|lines|title|subscription|notes'
                                    rb'|words)"')
                marked = self.request(path + joiner + "marks=1&strong=1")[2]
                self.assertRegex(marked, rb'"marks":\[')
                self.assertRegex(marked, rb'"words":\[')
        for path in ["/v1/verses/1", "/v1/lookup?q=ge+1:1", "/v1/search?q=love",
                     "/data/kjv/GEN/1", "/data/kjv/random", "/gen%201:1", "/v1/random",
                     "/v1/votd", "/v1/passage?ref=Gen+1", "/v1/references?text=Gen+1:1&verses=1"]:
            for bad in ["marks=2", "strong=yes", "marks=", "strong=01", "marks=1&strong=on"]:
                with self.subTest(path=path, bad=bad):
                    joiner = "&" if "?" in path else "?"
                    status, answer, _ = self.get_json(path + joiner + bad)
                    self.assertEqual(status, 400)
                    self.assertIn("marks and strong", answer["error"])

    def test_lexicon_entries_equal_the_data_file(self):
        numbers = ["H7225", "H430", "H1254", "G25", "G1145", "H1", "H8674", "G1", "G5624"]
        expected = lexicon_model(numbers)
        self.assertEqual(sorted(expected), sorted(numbers))
        for number in numbers:
            with self.subTest(number=number):
                status, answer, _ = self.get_json("/v1/lexicon/" + number)
                self.assertEqual(status, 200)
                self.assertEqual(answer, expected[number])
        entry = expected["H7225"]
        self.assertEqual(entry["transliteration"], "r\u00ea'sh\u00eeyth")
        self.assertEqual(entry["renderings"][0], {"text": "beginning", "count": 18})
        self.assertTrue(expected["G25"]["definition"].startswith("to love"))
        for bad in ["H07225", "G025", "H0", "G0", "H8675", "G5625", "h7225", "g25", "7225",
                    "X25", "H", "", "H7225x", "H%207225", "G25/", "H99999999999", "G-1"]:
            with self.subTest(bad=bad):
                status, answer, _ = self.get_json("/v1/lexicon/" + bad)
                self.assertEqual(status, 404)
                self.assertIn("H7225 or G25", answer["error"])


class DrainTest(unittest.TestCase):
    def test_sigterm_finishes_the_answer_in_progress_and_exits_0(self):
        process, port = start_server()
        try:
            sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
            # Twice the Bible, 14 MB: far more than the socket buffers hold, so
            # the answer is still being written when the signal comes.
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 65536)
            sock.sendall(b"GET /v1/lookup?q=gen-rev;gen-rev HTTP/1.1\r\nHost: x\r\n\r\n")
            received = sock.recv(4096)
            idle = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
            time.sleep(0.2)
            process.send_signal(signal.SIGTERM)
            pieces = [received]
            for _ in range(100000):
                chunk = sock.recv(1 << 20)
                if not chunk:
                    break
                pieces.append(chunk)
            received = b"".join(pieces)
            sock.close()
            # The idle connection was closed at the signal, not at its timeout (10 s).
            idle.settimeout(0.5)
            self.assertEqual(idle.recv(1), b"")
            idle.close()
            self.assertEqual(process.wait(timeout=TIMEOUT), 0)
        finally:
            log = end_server(process)
        status, fields, body = split_response(received)
        self.assertEqual(status, 200)
        # Undo the chunked coding, then the whole Bible must be there.
        data, at = [], 0
        for _ in range(10000):
            end = body.index(b"\r\n", at)
            size = int(body[at:end], 16)
            if size == 0:
                break
            data.append(body[end + 2:end + 2 + size])
            at = end + 4 + size
        data = b"".join(data)
        references = json.loads(data)["references"]
        self.assertEqual([len(r["verses"]) for r in references], [31103, 31103])
        self.assertIn('"GET /v1/lookup?q=gen-rev;gen-rev HTTP/1.1" 200 ', log)

    def test_a_second_signal_cuts_the_drain_short(self):
        process, port = start_server("--no-access-log")
        try:
            # A client that reads nothing of the whole Bible keeps the drain
            # waiting for its 30 s.
            sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            sock.sendall(b"GET /v1/lookup?q=gen-rev HTTP/1.1\r\nHost: x\r\n\r\n")
            self.assertTrue(sock.recv(100).startswith(b"HTTP/1.1 200"))
            process.send_signal(signal.SIGTERM)
            time.sleep(0.5)
            self.assertIsNone(process.poll())
            process.send_signal(signal.SIGINT)
            self.assertEqual(process.wait(timeout=5), 0)
            sock.close()
        finally:
            log = end_server(process)
        self.assertEqual(log, "lumo_serve: a second signal: the answers in progress are cut\n")


class FaultTest(unittest.TestCase):
    """What once stalled or crashed the server, each on a server of its own."""

    def test_a_log_sink_that_stops_reading_stops_nothing(self):
        # Standard error is a pipe nobody reads after the first line: its
        # 64 KiB fill after some 800 lines, the server's queue after some
        # 3,000 more, then lines are dropped and counted.
        process, port = start_server()
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
            for i in range(6000):
                connection.request("GET", "/v1/verses/%d" % i)
                response = connection.getresponse()
                self.assertEqual(response.status, 200)
                response.read()
            connection.request("GET", "/metrics")
            text = connection.getresponse().read().decode()
            connection.close()
            dropped = int(re.search(r"lumo_serve_log_lines_dropped_total (\d+)", text).group(1))
            self.assertGreater(dropped, 1000)
            started = time.monotonic()
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(timeout=10), 0)
            self.assertLess(time.monotonic() - started, 5)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()

    def test_the_drain_limit_cuts_unread_answers_and_exits_0(self):
        # A client that reads nothing of 14 MB, with a timeout longer than the
        # drain: at the limit the answer is cut and the server exits cleanly
        # (under the sanitizers, without a report).
        process, port = start_server("--timeout", "60", "--drain-timeout", "1")
        try:
            stalled = []
            for _ in range(3):
                sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                sock.sendall(b"GET /v1/lookup?q=gen-rev;gen-rev HTTP/1.1\r\nHost: x\r\n\r\n")
                # Its answer has started.
                self.assertEqual(sock.recv(12), b"HTTP/1.1 200")
                stalled.append(sock)
            time.sleep(0.5)
            started = time.monotonic()
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(timeout=15), 0)
            self.assertLess(time.monotonic() - started, 5)
            for sock in stalled:
                sock.close()
            log = process.stderr.read().decode()
            self.assertEqual(log.count('"GET /v1/lookup?q=gen-rev;gen-rev HTTP/1.1" 200 '), 3, log)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()

    def test_unread_huge_answers_keep_memory_bounded(self):
        # 64 clients ask for every chapter twice (62,206 verses, the cap) by
        # GET /{reference} and read nothing: answers are made a piece at a
        # time, so the server stays small.
        process, port = start_server("--no-access-log")
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
            connection.request("GET", "/v1/books")
            books = json.loads(connection.getresponse().read())["books"]
            connection.close()
            once = ";".join("%s+1-%d" % (b["name"].replace(" ", "+"), b["chapters"])
                            for b in books)
            target = ("/" + once + ";" + once).encode()
            self.assertLess(len(target), 4000)
            clients = []
            for _ in range(64):
                sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                sock.sendall(b"GET " + target + b" HTTP/1.1\r\nHost: x\r\n\r\n")
                clients.append(sock)
            head = clients[0].recv(4096)
            self.assertTrue(head.startswith(b"HTTP/1.1 200 OK\r\n"), head[:200])
            time.sleep(2)
            if not INSTRUMENTED:
                self.assertLess(memory_kib(process.pid, "VmRSS"), 64 * 1024)
            for sock in clients:
                sock.close()
            if not INSTRUMENTED:
                self.assertLess(memory_kib(process.pid, "VmHWM"), 64 * 1024)
            self.assertEqual(stop_server(process)[0], 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

    def test_silent_clients_hold_little_and_never_delay_the_health_check(self):
        # Hundreds of clients ask for the largest answers and read nothing.
        # Each holds a bounded part of the server's memory and of the
        # kernel's send queue, and /healthz answers well within a probe's
        # one second throughout.
        process, port = start_server("--no-access-log", "--timeout", "30")
        try:
            for target, count, gzip in (("/v1/lookup?q=gen-rev", 300, True),
                                        ("/v1/lookup?q=gen-rev", 200, False),
                                        ("/v1/search?q=e", 64, False),
                                        ("/v1/search?q=e", 200, True),
                                        ("/v1/search?q=e+t+a+o+i+n+s+h+r+d+l", 40, True)):
                # A sanitizer makes each answer many times slower: fewer
                # clients still try the turns and the bounds for races.
                if INSTRUMENTED:
                    count = max(4, count // 10)
                clients, waits = [], []
                request = b"GET " + target.encode() + b" HTTP/1.1\r\nHost: x\r\n"
                if gzip:
                    request += b"Accept-Encoding: gzip\r\n"
                for n in range(count):
                    sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
                    sock.sendall(request + b"\r\n")
                    clients.append(sock)
                    if n % 50 == 49:
                        waits.append(self.health_wait(port))
                time.sleep(1)
                waits += [self.health_wait(port) for _ in range(5)]
                # A sanitizer slows the answers many times over, not the
                # order in which they are made.
                if not INSTRUMENTED:
                    self.assertLess(max(waits), 1.0, (target, gzip, waits))
                queued = server_send_queues(port)
                self.assertEqual(len(queued), count)
                # What is unsent (16 KiB) and one segment of 64 KiB at most.
                self.assertLessEqual(max(queued), 80 * 1024, (target, gzip, max(queued)))
                if not INSTRUMENTED:
                    self.assertLess(memory_kib(process.pid, "VmHWM"), 64 * 1024, target)
                for sock in clients:
                    sock.close()
            self.assertEqual(stop_server(process)[0], 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

    def health_wait(self, port):
        started = time.monotonic()
        (status, _, body, _), = exchange(port, b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
        self.assertEqual(status, 200, body)
        return time.monotonic() - started

    def test_memory_returns_after_clients_reset_large_answers(self):
        # 150 clients start the whole Bible, then reset their connections:
        # the pieces they held go back to the system, not only to the
        # allocator.
        if INSTRUMENTED:
            self.skipTest("a sanitizer keeps freed memory")
        process, port = start_server("--no-access-log")
        try:
            # One whole answer first, so that what is measured is what the
            # clients hold, not the tables their first answer builds.
            (status, _, _, _), = exchange(
                port, b"GET /v1/lookup?q=gen-rev HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            self.assertEqual(status, 200)
            time.sleep(0.5)
            idle = memory_kib(process.pid, "VmRSS")
            clients = []
            for _ in range(150):
                sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
                sock.sendall(b"GET /v1/lookup?q=gen-rev HTTP/1.1\r\nHost: x\r\n\r\n")
                self.assertTrue(sock.recv(1000).startswith(b"HTTP/1.1 200"))
                clients.append(sock)
            time.sleep(1)
            loaded = memory_kib(process.pid, "VmRSS")
            for sock in clients:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                sock.close()
            time.sleep(2)
            after = memory_kib(process.pid, "VmRSS")
            self.assertLess(after, 32 * 1024)
            # Most of what the clients held is given back.
            self.assertLess(after - idle, (loaded - idle) / 2, (idle, loaded, after))
            self.assertEqual(stop_server(process)[0], 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

    def test_a_steady_slow_reader_is_never_cut(self):
        # It takes 1.5 MB/s, far slower than loopback, for longer than the
        # timeout many times over: each piece comes in time, so it is served.
        process, port = start_server("--timeout", "1", "--no-access-log")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as sock:
                sock.sendall(b"GET /v1/lookup?q=gen-rev;gen-rev HTTP/1.1\r\nHost: x\r\n\r\n")
                received, started = 0, time.monotonic()
                rate = 1500000
                while received < 6000000:
                    chunk = sock.recv(16384)
                    self.assertTrue(chunk, "cut after %d bytes" % received)
                    received += len(chunk)
                    ahead = received / rate - (time.monotonic() - started)
                    if ahead > 0:
                        time.sleep(ahead)
                self.assertGreater(time.monotonic() - started, 3)
            status, log = stop_server(process)
            self.assertEqual(status, 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


class AnswerCapTest(unittest.TestCase):
    def test_max_verses_holds_for_every_route_that_gives_passages(self):
        process, port = start_server("--max-verses", "176", "--no-access-log")
        shared_port = getattr(ServeTest, "port", None)
        try:
            ServeTest.port = port
            for path, status in [("/ps%20119", 200), ("/ps%20119;ps%201:1", 413),
                                 ("/v1/lookup?q=ps+119", 200), ("/v1/lookup?q=ps+119;ps+1:1", 413),
                                 ("/v1/lookup?q=ps+119,1", 413)]:
                got, answer, _ = ServeTest.get_json(path)
                self.assertEqual(got, status, path)
                if status == 413:
                    self.assertRegex(answer["error"], r"hold 1(77|82) verses; at most 176 ")
        finally:
            ServeTest.port = shared_port
            self.assertEqual(stop_server(process)[0], 0)


class AccessLogTest(unittest.TestCase):
    def test_one_escaped_line_per_request(self):
        process, port = start_server()
        try:
            for target in [b'/a"b\\c', b"/\xff\xfe"]:
                raw_exchange(port, b"GET " + target + b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
            for _ in range(3):
                connection.request("GET", "/v1/verses/7")
                connection.getresponse().read()
            connection.close()
        finally:
            status, log = stop_server(process)
        self.assertEqual(status, 0)
        lines = log.splitlines()
        self.assertEqual(len([l for l in lines if '"GET /v1/verses/7 HTTP/1.1" 200 ' in l]), 3)
        self.assertIn(r'"GET /a\x22b\x5cc HTTP/1.1" 404 ', log)
        self.assertIn(r'"GET /\xff\xfe HTTP/1.1" 400 ', log)
        self.assertTrue(all(re.match(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.1:\d+ \"", l)
                            for l in lines if "listening" not in l), log)

    def test_no_access_log(self):
        process, port = start_server("--no-access-log")
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
            connection.request("GET", "/healthz")
            connection.getresponse().read()
            connection.close()
        finally:
            status, log = stop_server(process)
        self.assertEqual((status, log), (0, ""))


class CommandLineTest(unittest.TestCase):
    def test_options(self):
        for args, status in [(["--help"], 0), (["--version"], 0), (["--bogus"], 2),
                             (["--threads", "0"], 2), (["--threads"], 2), (["--listen", "x"], 2),
                             (["--listen", "127.0.0.1:70000"], 2), (["--timeout", "-1"], 2),
                             (["--listen", "not-an-ip:80"], 2), (["--listen", "localhost:0", "--version"], 0)]:
            result = subprocess.run([SERVE, *args], capture_output=True, timeout=TIMEOUT)
            self.assertEqual(result.returncode, status, args)
        help_text = subprocess.run([SERVE, "--help"], capture_output=True, timeout=TIMEOUT).stdout
        self.assertIn(b"--listen ADDR:PORT", help_text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5 if MODEL_DATA else 3:], verbosity=2)
