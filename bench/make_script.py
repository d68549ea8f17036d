#!/usr/bin/env python3
"""Writes the benchmark script: exactly 1,048,575 bytes of code page 932,
CR LF lines, about 60 % command lines and 40 % Japanese lyric lines, with
exactly 5,000 occurrences of "@wait(". The same file on every run (a fixed
seed), so figures from different days compare.

    bench/make_script.py [output]   (default: build/bench/script.wrd)

With --all-commands it writes the screen preview's script instead: as many
bytes, every line a command, every 4th line a filled rectangle of the whole
screen, the others drawing, moving, setting the palette and the text.

    bench/make_script.py --all-commands [output]   (default: build/bench/commands.wrd)

The worst cases that an editor must still take, each at most as many bytes:

    bench/make_script.py --long-line [output]     one line of 1,000,000 bytes
    bench/make_script.py --empty-lines [output]   1,048,575 LF bytes: a million empty lines
    bench/make_script.py --many-commas [output]   one @gline with a million commas

Any other option is refused.
"""
import argparse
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


# The screen preview's script: every 4th line fills the whole screen.
FILL = "@gline(  0,  0,639,399,{},2,{});"
DRAWING = [
    "@gline({},{},{},{},{},0, 0);",
    "@gline({},{},{},{},{},1, 0);",
    "@gcircle({},{},{},{},0, 0);",
    "@gcircle({},{},{},{},2,{});",
    "@gmove(  0,  0,319,199,{},{},0,1,0) ",
    "@gmove(100,100,300,300,{},{},0,0,1) ",
    "@pal(#{},0f0,1e1,2d2,3c3,4b4,5a5,696,787,878,969,a5a,b4b,c3c,d2d,e1e,f0f);",
    "@fade(0,{},48) ",
    "@palrev({}) ",
    "@locate({},{}) ",
    "@color({}) ",
    "@tcls(1,1,{},{},{},{}) ",
    "@scroll(1,1,80,25,{},0,32) ",
    "@gscreen({},{}) ",
    "@gcls({}) ",
    "@wait(1,0) ",
]


def draw_command(rng, pattern):
    """Fills the pattern's fields with numbers that suit the command."""
    if pattern.startswith("@gline"):
        values = [rng.randrange(640), rng.randrange(400), rng.randrange(640), rng.randrange(400),
                  rng.randrange(16)]
    elif pattern.startswith("@gcircle"):
        values = [rng.randrange(640), rng.randrange(400), rng.randrange(1, 300), rng.randrange(16),
                  rng.randrange(16)]
    elif pattern.startswith("@gmove"):
        values = [rng.randrange(320), rng.randrange(200)]
    elif pattern.startswith("@pal("):
        values = [rng.randrange(1, 17)]
    elif pattern.startswith("@fade"):
        values = [rng.randrange(17)]
    elif pattern.startswith("@palrev"):
        values = [rng.randrange(20)]
    elif pattern.startswith("@locate"):
        values = [rng.randrange(1, 81), rng.randrange(1, 26)]
    elif pattern.startswith("@color"):
        values = [rng.choice([0] + list(range(30, 38)) + list(range(40, 48)))]
    elif pattern.startswith("@tcls"):
        values = [rng.randrange(1, 81), rng.randrange(1, 26), rng.randrange(16), rng.randrange(32, 127)]
    elif pattern.startswith("@scroll"):
        values = [rng.randrange(4)]
    elif pattern.startswith("@gscreen"):
        values = [rng.randrange(2), rng.randrange(2)]
    elif pattern.startswith("@gcls"):
        values = [rng.randrange(16)]
    else:
        values = []
    return pattern.format(*values[:pattern.count("{}")])


def all_commands_script():
    rng = random.Random(17)
    lines = []
    size = 0
    last = line_bytes("@wait(1,0)")
    while size < SIZE - 200:
        if len(lines) % 4 == 0:
            line = line_bytes(FILL.format(rng.randrange(16), rng.randrange(16)))
        else:
            line = line_bytes(draw_command(rng, rng.choice(DRAWING)))
        lines.append(line)
        size += len(line)
    script = b"".join(lines)
    # The last command padded with blanks to the size; a player reads no
    # more than the command on a command line.
    script += last[:-2] + b" " * (SIZE - len(script) - len(last)) + b"\r\n"
    assert len(script) == SIZE
    return script


def long_line_script():
    return (b"0123456789" * 100_000)[:1_000_000]


def empty_lines_script():
    return b"\n" * SIZE


def many_commas_script():
    return b"@gline(" + b"," * (SIZE - len(b"@gline()")) + b")"


WORST_CASES = {
    "long_line": (long_line_script, "build/bench/long-line.wrd"),
    "empty_lines": (empty_lines_script, "build/bench/empty-lines.wrd"),
    "many_commas": (many_commas_script, "build/bench/many-commas.wrd"),
    "all_commands": (all_commands_script, "build/bench/commands.wrd"),
}


def write(output, script):
    assert len(script) <= SIZE
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "wb") as file:
        file.write(script)


def main():
    parser = argparse.ArgumentParser(description="Writes a benchmark script.")
    kinds = parser.add_mutually_exclusive_group()
    for kind in WORST_CASES:
        kinds.add_argument("--" + kind.replace("_", "-"), dest="kind", action="store_const", const=kind)
    parser.add_argument("output", nargs="?")
    arguments = parser.parse_args()
    if arguments.kind:
        make, default = WORST_CASES[arguments.kind]
        write(arguments.output or default, make())
        return
    output = arguments.output or "build/bench/script.wrd"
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
    write(output, script)


if __name__ == "__main__":
    main()
