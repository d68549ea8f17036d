#!/usr/bin/env python3
"""Writes the benchmark script: exactly 1,048,575 bytes of code page 932,
CR LF lines, about 60 % command lines and 40 % Japanese lyric lines, with
exactly 5,000 occurrences of "@wait(". The same file on every run (a fixed
seed), so figures from different days compare.

    bench/make_script.py [output]   (default: build/bench/script.wrd)
"""
import os
import random
import sys

SIZE = 1024 * 1024 - 1
WAITS = 5000

COMMANDS = [
    "@gline( 10, 20,300,200, 3,1, 5);",
    "@gcircle(320,200,100, 7,0,1);",
    "@pal(000,111,222,333,444,555,666,777,888,999,aaa,bbb,ccc,ddd,eee,fff);",
    "@pal(#3,0f0,1e1,2d2,3c3,4b4,5a5,696,787,878,969,a5a,b4b,c3c,d2d,e1e,f0f);",
    "@gcls(0);",
    "@locate(10,5)",
    "@color(7)",
]
WAIT = "@wait(1,0) "
LAST_LINE = "おわり"
LYRICS = [
    "|さく|_ら_",
    "|さく|_ら_|さく|_ら_ やよいのそらは",
    "み|わた|_す_か|ぎ|り",
    "ｶﾀｶﾅ ﾃﾞ ｳﾀｳ",
    "|春|_の_|小|川|_は_ さらさら行くよ",
]


def line_bytes(text):
    return text.encode("cp932") + b"\r\n"


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "build/bench/script.wrd"
    rng = random.Random(932)
    wait = line_bytes(WAIT)
    commands = [line_bytes(c) for c in COMMANDS]
    lyrics = [line_bytes(l) for l in LYRICS]
    # Lines are drawn so that, with the waits spread evenly, about 60 % of
    # all lines are commands.
    lines = []
    size = 0
    waits = 0
    while size < SIZE:
        roll = rng.random()
        if roll < 0.4:
            line = rng.choice(lyrics)
        elif waits < WAITS and roll < 0.6:
            line = wait
            waits += 1
        else:
            line = rng.choice(commands)
        lines.append(line)
        size += len(line)
    script = b"".join(lines)
    # Cut to size on a line end; the last line, found nowhere else, is
    # what the find benchmark looks for, padded with spaces to the size.
    script = script[:script.rfind(b"\r\n", 0, SIZE - 16) + 2]
    while script.count(b"@wait(") < WAITS:
        script += wait
    while script.count(b"@wait(") > WAITS:
        last = script.rfind(wait)
        script = script[:last] + line_bytes(COMMANDS[0]) + script[last + len(wait):]
    if len(script) > SIZE - 16:
        sys.exit("the script came out too long; change the mix")
    last = LAST_LINE.encode("cp932")
    script += last + b" " * (SIZE - len(script) - len(last) - 2) + b"\r\n"
    assert len(script) == SIZE and script.count(b"@wait(") == WAITS
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "wb") as file:
        file.write(script)


if __name__ == "__main__":
    main()
