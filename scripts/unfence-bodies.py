#!/usr/bin/env python3
"""Takes function bodies out of "// clang-format off" ... "// clang-format on".

Only declarations aligned in columns by hand (class declarations, data
tables) may stand between the two comments; a function body is the
formatter's. This finds every such block in the sources that
scripts/format.sh formats, keeps the fence around the declarations in it and
takes it away from every function definition, test body, inline member
function and lambda with statements, splitting a class declaration between
its aligned members and its inline bodies where it holds both. Run
scripts/format.sh afterwards (or pass --format).

    scripts/unfence-bodies.py            rewrite the files in place
    scripts/unfence-bodies.py --check    list the blocks that hold bodies
                                         and fences without their pair,
                                         fail when there is one
    scripts/unfence-bodies.py --format   rewrite, then run scripts/format.sh
    scripts/unfence-bodies.py --count    count the blocks and their lines
    scripts/unfence-bodies.py --same REV
                                         fail unless every source differs
                                         from REV in whitespace and fence
                                         comments only
"""

import os
import re
import subprocess
import sys

OFF = "// clang-format off"
ON = "// clang-format on"
FENCE = re.compile(r"^\s*// clang-format (off|on)\s*$")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def source_files():
	"""The files scripts/format.sh formats."""
	out = subprocess.run(
		["git", "ls-files", "--cached", "--others", "--exclude-standard",
			"--", "*.c", "*.cpp", "*.h", ":!:tests/fixtures/**",
			":!:fuzz/corpus/**"],
		cwd=ROOT, check=True, capture_output=True, text=True).stdout
	return [f for f in out.splitlines() if os.path.exists(os.path.join(ROOT, f))]


# --- lexing -------------------------------------------------------------

class Line:
	"""One source line with its code (comments and literals blanked) and
	the brace and parenthesis depth at its start and end."""

	def __init__(self, text):
		self.text = text
		self.code = ""
		self.depth_in = self.depth_out = 0
		self.paren_in = self.paren_out = 0
		# Braces on this line: (column in code, "{" or "}", depth before).
		self.braces = []


def lex(lines):
	"""Fills each Line's code with comments, strings and character literals
	blanked out, so that only real braces and parentheses count."""
	in_comment = False
	raw_end = None
	for line in lines:
		text = line.text
		out = []
		i = 0
		n = len(text)
		while i < n:
			if raw_end is not None:
				j = text.find(raw_end, i)
				if j < 0:
					out.append(" " * (n - i))
					i = n
				else:
					out.append(" " * (j + len(raw_end) - i))
					i = j + len(raw_end)
					raw_end = None
				continue
			if in_comment:
				j = text.find("*/", i)
				if j < 0:
					out.append(" " * (n - i))
					i = n
				else:
					out.append(" " * (j + 2 - i))
					i = j + 2
					in_comment = False
				continue
			c = text[i]
			if text.startswith("//", i):
				out.append(" " * (n - i))
				break
			if text.startswith("/*", i):
				in_comment = True
				out.append("  ")
				i += 2
				continue
			m = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', text[i:])
			if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
				raw_end = ")" + m.group(1) + '"'
				out.append('"' + " " * (m.end() - 1))
				i += m.end()
				continue
			if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
				j = i + 1
				while j < n and text[j] != c:
					j += 2 if text[j] == "\\" else 1
				out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
				i = j + 1
				continue
			out.append(c)
			i += 1
		line.code = "".join(out)


def measure(lines):
	depth = paren = 0
	for line in lines:
		line.depth_in, line.paren_in = depth, paren
		line.braces = []
		if line.code.lstrip().startswith("#"):
			line.depth_out, line.paren_out = depth, paren
			continue
		for col, c in enumerate(line.code):
			if c == "{":
				line.braces.append((col, c, depth))
				depth += 1
			elif c == "}":
				depth -= 1
				line.braces.append((col, c, depth))
			elif c in "([":
				paren += 1
			elif c in ")]":
				paren -= 1
		line.depth_out, line.paren_out = depth, paren


# --- items --------------------------------------------------------------

ACCESS = re.compile(r"^\s*(public|protected|private)\s*:\s*$")
ACCESS_PREFIX = re.compile(r"^\s*(public|protected|private)\s*:(?!:)")


def is_trivia(line):
	"""Blank lines and comment-only lines: they go with the next item."""
	return line.code.strip() == ""


def split_items(lines, lo, hi, depth):
	"""Splits lines[lo:hi], all at brace depth `depth` or deeper, into
	items: (start, end, kind) where kind is "trivia", "pp", "access" or
	"code". An item ends at the end of a line that is back at `depth`, with
	no open parenthesis, and whose code ends with ";" or "}" (or ":" for an
	access specifier)."""
	items = []
	i = lo
	while i < hi:
		line = lines[i]
		if is_trivia(line):
			items.append((i, i + 1, "trivia"))
			i += 1
			continue
		if line.code.lstrip().startswith("#"):
			j = i
			while j < hi - 1 and lines[j].text.rstrip().endswith("\\"):
				j += 1
			items.append((i, j + 1, "pp"))
			i = j + 1
			continue
		if ACCESS.match(line.code):
			items.append((i, i + 1, "access"))
			i += 1
			continue
		j = i
		while j < hi:
			l = lines[j]
			end = l.code.rstrip()
			if (l.depth_out == depth and l.paren_out == 0
				and (end.endswith(";") or end.endswith("}"))):
				# "}" followed by more on the next line ("} kTable[] = {")
				# or an "else": keep going.
				nxt = next_code(lines, j + 1, hi)
				if end.endswith("}") and nxt is not None and (
					re.match(r"^\s*(;|,|else\b|while\b|catch\b)", lines[nxt].code)):
					j += 1
					continue
				break
			j += 1
		items.append((i, min(j, hi - 1) + 1, "code"))
		i = min(j, hi - 1) + 1
	return items


def next_code(lines, i, hi):
	while i < hi and is_trivia(lines[i]):
		i += 1
	return i if i < hi else None


def item_code(lines, start, end):
	return "\n".join(l.code for l in lines[start:end])


def first_brace(lines, start, end, depth):
	"""(line, column) of the first "{" that opens at `depth` in the item."""
	for i in range(start, end):
		for col, c, d in lines[i].braces:
			if c == "{" and d == depth:
				return i, col
	return None


def head_of(lines, start, brace):
	i, col = brace
	parts = [l.code for l in lines[start:i]] + [lines[i].code[:col]]
	return " ".join(parts)


CLASS_HEAD = re.compile(
	r"^\s*(template\s*<.*>\s*)?(typedef\s+)?(class|struct|union|enum)\b")
CONTAINER_HEAD = re.compile(r"^\s*(namespace\b[\w:\s]*|extern\s+\"\s*\")\s*$")
LAMBDA = re.compile(r"\]\s*(\([^()]*(\([^()]*\)[^()]*)*\))?\s*(mutable\s*)?"
	r"(->\s*[\w:<>*&\s]+)?\s*\{")


def has_lambda_with_statements(lines, start, end):
	"""True when the item holds a lambda whose body has a statement."""
	code = item_code(lines, start, end)
	for m in LAMBDA.finditer(code):
		depth = 0
		k = m.end() - 1
		while k < len(code):
			if code[k] == "{":
				depth += 1
			elif code[k] == "}":
				depth -= 1
				if depth == 0:
					break
			k += 1
		if code[m.end():k].strip():
			return True
	return False


def initialises(head):
	"""True when the head has an "=" outside parentheses, as a variable's
	initialiser has ("kTable[] = {", "kBytes = Bytes({") and a function's
	head does not (defaults stand inside its parentheses)."""
	head = re.sub(r"\boperator\s*[^\s(]*", "", head)
	depth = 0
	for k, c in enumerate(head):
		if c in "([":
			depth += 1
		elif c in ")]":
			depth -= 1
		elif c == "=" and depth == 0 and head[k - 1:k] not in ("=", "!", "<", ">") \
			and head[k + 1:k + 2] != "=":
			return True
	return False


def classify(lines, start, end, depth):
	"""What a code item is: "decl" (no body), "body" (holds a body) or
	("class", brace line) / ("container", brace line) for a declaration
	whose members are looked at one by one."""
	brace = first_brace(lines, start, end, depth)
	if brace is None:
		return "decl"
	head = head_of(lines, start, brace)
	if CONTAINER_HEAD.match(head):
		return ("container", brace[0])
	if CLASS_HEAD.match(head) and "(" not in head.split("{")[0]:
		return ("class", brace[0])
	if initialises(head) or "(" not in head:
		# An initialiser: a data table. It holds a body only through a
		# lambda with statements.
		if has_lambda_with_statements(lines, start, end):
			return "body"
		return "decl"
	return "body"


def in_columns(text):
	"""True for a line laid out in the platform's columns: a tab after its
	first word ("\t\t\tBPoint\t\tLeftTop() const"), or a name on the name
	column ("\t\t\t\t\t\tBRect(BPoint leftTop, ...)")."""
	body = text.lstrip("\t")
	return "\t" in body.rstrip() or len(text) - len(body) >= 3


def column_accessor(lines, start, end, depth):
	"""True for a member laid out in the class's columns whose body is one
	line: on the member's own line, or on the next one alone ("{ return
	fWidth; }" under the declaration, as the platform's headers write an
	accessor too long for its line)."""
	brace = first_brace(lines, start, end, depth)
	if brace is None or brace[0] != end - 1 or lines[end - 1].depth_out != depth:
		return False
	if not in_columns(lines[start].text):
		return False
	if end - start == 1:
		return True
	return end - start == 2 and lines[end - 1].code.lstrip().startswith("{")


# --- planning -----------------------------------------------------------

def plan_region(lines, lo, hi, depth, in_class=False):
	"""Marks each line of lines[lo:hi] as fenced (True) or not (False):
	declarations are fenced, bodies are not. Returns the marks."""
	marks = [False] * (hi - lo)
	items = split_items(lines, lo, hi, depth)
	pending = []  # trivia waiting for the next item

	def mark(s, e, value):
		for k in range(s, e):
			marks[k - lo] = value

	for start, end, kind in items:
		if kind == "trivia":
			pending.append((start, end))
			continue
		if kind in ("pp", "access"):
			value = None
		elif kind == "code":
			what = classify(lines, start, end, depth)
			if what == "body" and in_class \
				and column_accessor(lines, start, end, depth):
				# An accessor in the columns of the class declaration it
				# stands in is part of that declaration.
				what = "decl"
			if what == "decl":
				value = True
			elif what == "body":
				value = False
			else:
				# A class or namespace: its head and its closing line join
				# the members next to them.
				open_line = what[1]
				close_line = end - 1
				inner = plan_region(lines, open_line + 1, close_line, depth + 1,
					what[0] == "class")
				if all(inner_value is not False for inner_value in inner):
					value = True
				else:
					first = next((v for v in inner if v is not None), True)
					last = next((v for v in reversed(inner) if v is not None), True)
					mark(start, open_line + 1, first)
					for k, v in enumerate(inner):
						marks[open_line + 1 - lo + k] = v
					mark(close_line, end, last)
					for s, e in pending:
						mark(s, e, None)
					pending = []
					continue
		for s, e in pending:
			mark(s, e, None)
		pending = []
		mark(start, end, value)
	for s, e in pending:
		mark(s, e, None)
	return marks


def resolve(marks):
	"""Neutral lines (None: blank lines, comments, access specifiers,
	preprocessor lines) take the mark of the code after them, or before
	them at the end."""
	out = list(marks)
	following = None
	for k in range(len(out) - 1, -1, -1):
		if out[k] is None:
			out[k] = following
		else:
			following = out[k]
	preceding = False
	for k in range(len(out)):
		if out[k] is None:
			out[k] = preceding
		else:
			preceding = out[k]
	return out


# --- files --------------------------------------------------------------

def find_blocks(texts):
	"""(off line, on line) index pairs."""
	blocks = []
	open_at = None
	for k, t in enumerate(texts):
		m = FENCE.match(t)
		if not m:
			continue
		if m.group(1) == "off" and open_at is None:
			open_at = k
		elif m.group(1) == "on" and open_at is not None:
			blocks.append((open_at, k))
			open_at = None
	return blocks


def unpaired_fence(texts):
	"""The number of the first line whose fence comment does not pair up
	(an "off" after an "off", an "on" without one, an "off" never closed,
	which leaves the rest of the file unformatted), or None."""
	open_at = None
	for k, t in enumerate(texts):
		m = FENCE.match(t)
		if not m:
			continue
		if (m.group(1) == "off") == (open_at is not None):
			return k + 1
		open_at = k if m.group(1) == "off" else None
	return None if open_at is None else open_at + 1


def enclosing_scopes(texts):
	"""For each line, whether the brace it stands in opens a class (its
	head, up to the brace, names a class, struct or union)."""
	lines = [Line(t) for t in texts]
	lex(lines)
	stack = []
	head = ""
	inside = []
	for line in lines:
		inside.append(bool(stack) and stack[-1])
		if line.code.lstrip().startswith("#"):
			continue
		for c in line.code:
			if c == "{":
				head = ACCESS_PREFIX.sub("", head)
				stack.append(bool(CLASS_HEAD.match(head))
					and not head.lstrip().startswith("enum"))
				head = ""
			elif c == "}":
				if stack:
					stack.pop()
				head = ""
			elif c == ";":
				head = ""
			else:
				head += c
		head += " "
	return inside


def last_mark(marks, default=True):
	return next((v for v in reversed(marks) if v is not None), default)


def first_mark(marks, default=True):
	return next((v for v in marks if v is not None), default)


def plan_block(lines, in_class, outer_in_class):
	"""The marks of a block's lines, or None when its braces do not pair up
	in a way this knows. A block may close the class it starts in (it
	begins among the members and ends after "};") or open one it does not
	close (it begins before "class X {" and ends among the members): the
	split blocks of a class do both."""
	n = len(lines)
	if not n:
		return []
	if lines[-1].paren_out != 0:
		return None
	low = min([0] + [l.depth_out for l in lines])
	final = lines[-1].depth_out
	if low == 0 and final == 0:
		return plan_region(lines, 0, n, 0, in_class)
	if low == -1 and final == -1:
		# The members of the class the block starts in, its closing line,
		# and what follows at the outer level.
		close = next(k for k, l in enumerate(lines) if l.depth_out == -1)
		if any(l.depth_out < -1 for l in lines[close:]):
			return None
		inner = plan_region(lines, 0, close, 0, in_class)
		outer = plan_region(lines, close + 1, n, -1, outer_in_class)
		return inner + [last_mark(inner)] + outer
	if low == 0 and final == 1:
		# What stands before the class the block opens, its head, and its
		# first members.
		done = max((k for k, l in enumerate(lines) if l.depth_out == 0),
			default=-1)
		brace = first_brace(lines, done + 1, n, 0)
		if brace is None or brace[0] != next(k for k in range(done + 1, n)
			if lines[k].depth_out == 1):
			return None
		what = classify(lines, done + 1, brace[0] + 1, 0)
		if not isinstance(what, tuple):
			return None
		before = plan_region(lines, 0, done + 1, 0, in_class)
		members = plan_region(lines, brace[0] + 1, n, 1, what[0] == "class")
		head = [first_mark(members)] * (brace[0] - done)
		return before + head + members
	return None


def rewrite_block(texts, off, on, in_class, outer_in_class=False):
	"""The lines that replace texts[off:on+1] and the fences among them as
	(off, on) indexes into those lines, or None when the block holds no
	body."""
	body = texts[off + 1:on]
	lines = [Line(t) for t in body]
	lex(lines)
	measure(lines)
	marks = plan_block(lines, in_class, outer_in_class)
	if marks is None:
		# Braces that do not pair up in a way this knows: not ours to cut.
		return None
	marks = resolve(marks)
	if all(marks):
		return None
	out = []
	fences = []
	k = 0
	n = len(lines)
	while k < n:
		if not marks[k]:
			out.append(body[k])
			k += 1
			continue
		s = k
		while k < n and marks[k]:
			k += 1
		e = k
		# Blank lines at the edges stay outside the fence.
		while s < e and body[s].strip() == "":
			out.append(body[s])
			s += 1
		tail = []
		while e > s and body[e - 1].strip() == "":
			e -= 1
			tail.append(body[e])
		if s < e and needs_fence(lines[s:e]):
			fences.append(len(out))
			out.append("\t" * lines[s].depth_in + OFF)
			out.extend(body[s:e])
			fences[-1] = (fences[-1], len(out))
			out.append("\t" * lines[e - 1].depth_out + ON)
		else:
			out.extend(body[s:e])
		out.extend(reversed(tail))
	return out, fences


def needs_fence(lines):
	"""A run of only a class head, access specifiers, a closing brace and
	comments has nothing aligned to keep."""
	for l in lines:
		code = l.code.strip()
		if not code or ACCESS.match(l.code):
			continue
		if re.fullmatch(r"\}\s*\w*\s*;?", code):
			continue
		if CLASS_HEAD.match(code) and code.endswith("{"):
			continue
		return True
	return False


FORMATTER = "clang-format-14"  # the one scripts/format.sh runs


def formatted(path, texts):
	return subprocess.run(
		[FORMATTER, "--style=file", "--assume-filename=" + path],
		cwd=ROOT, check=True, capture_output=True, text=True,
		input="\n".join(texts)).stdout


def without_fences(text):
	return [t for t in text.split("\n") if not FENCE.match(t)]


def drop_idle_fences(path, texts, fences):
	"""Takes away each of the given fences around code that the formatter
	leaves as it is anyway, so that cutting a block leaves no fence that
	keeps nothing."""
	base = without_fences(formatted(path, texts))
	for off, on in reversed(fences):
		candidate = texts[:off] + texts[off + 1:on] + texts[on + 1:]
		result = formatted(path, candidate)
		if without_fences(result) == base:
			texts = candidate
	return texts


def process(path, write):
	"""Rewrites one file; returns the line numbers of the blocks that held
	a body."""
	full = os.path.join(ROOT, path)
	with open(full, encoding="utf-8") as f:
		text = f.read()
	texts = text.split("\n")
	found = []
	fences = []
	result = []
	done = 0
	scopes = enclosing_scopes(texts)
	for off, on in find_blocks(texts):
		rewritten = rewrite_block(texts, off, on, scopes[off], scopes[on])
		if rewritten is None:
			continue
		replacement, new_fences = rewritten
		found.append(off + 1)
		result.extend(texts[done:off])
		base = len(result)
		fences.extend((base + a, base + b) for a, b in new_fences)
		result.extend(replacement)
		done = on + 1
	if not found or not write:
		return found
	result.extend(texts[done:])
	result = drop_idle_fences(path, result, fences)
	with open(full, "w", encoding="utf-8") as f:
		f.write("\n".join(result))
	return found


def count(files):
	blocks = lines = total = 0
	for path in files:
		with open(os.path.join(ROOT, path), encoding="utf-8") as f:
			texts = f.read().split("\n")
		if texts and texts[-1] == "":
			texts.pop()
		pairs = find_blocks(texts)
		blocks += len(pairs)
		lines += sum(on - off - 1 for off, on in pairs)
		total += len(texts)
	return blocks, lines, total


def essence(text):
	"""The code without fence comments and without any whitespace."""
	return re.sub(r"\s+", "", "\n".join(without_fences(text)))


def same_as(rev):
	"""Fails unless each source that differs from rev differs in whitespace
	and fence comments only."""
	changed = subprocess.run(["git", "diff", "--name-only", rev, "--"],
		cwd=ROOT, check=True, capture_output=True, text=True).stdout.split()
	sources = set(source_files())
	differing = 0
	for path in changed:
		if path not in sources:
			continue
		old = subprocess.run(["git", "show", "%s:%s" % (rev, path)],
			cwd=ROOT, capture_output=True, text=True)
		with open(os.path.join(ROOT, path), encoding="utf-8") as f:
			new = f.read()
		if old.returncode != 0 or essence(old.stdout) != essence(new):
			print("%s: differs from %s in more than whitespace and fences"
				% (path, rev))
			differing += 1
	print("%d changed sources, %d with more than whitespace and fences"
		% (len([p for p in changed if p in sources]), differing))
	return 1 if differing else 0


def main(argv):
	mode = argv[1] if len(argv) > 1 else ""
	if mode == "--same" and len(argv) == 3:
		return same_as(argv[2])
	if mode not in ("", "--check", "--format", "--count"):
		print(__doc__.strip(), file=sys.stderr)
		return 2
	files = source_files()
	if mode == "--count":
		blocks, lines, total = count(files)
		print("%d off-blocks, %d of %d lines between the fences (%.1f %%)"
			% (blocks, lines, total, 100.0 * lines / total))
		return 0
	held = unpaired = 0
	for path in files:
		with open(os.path.join(ROOT, path), encoding="utf-8") as f:
			line = unpaired_fence(f.read().split("\n"))
		if line is not None:
			# Left alone: which lines the fences meant is not clear.
			print("%s:%d: a clang-format fence without its pair" % (path, line))
			unpaired += 1
			continue
		found = process(path, write=(mode != "--check"))
		for line in found:
			print("%s:%d: a function body between clang-format off and on"
				% (path, line))
		held += len(found)
	if mode == "--check":
		return 1 if held or unpaired else 0
	print("unfenced the bodies of %d blocks" % held)
	if unpaired:
		return 1
	if mode == "--format":
		subprocess.run([os.path.join(ROOT, "scripts", "format.sh")], check=True)
	return 0


if __name__ == "__main__":
	sys.exit(main(sys.argv))
