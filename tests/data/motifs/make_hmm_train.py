# Supervised HMM training counted by plain Python on the shipped sample
# ../../../examples/TrainingHMM.fas with the training window's default
# codes (symbols ARNDCQEGHILKMFPSTWYV, states HGIEBTS, both sorted):
# transitions between known states of neighbouring positions (the last
# position of a pair has none) and emissions of known symbols, each known
# state's rows scaled to sum 1; the unknown state's emissions and the
# transitions to and from unknown states as counts; the number of training
# sequences (pairs of a protein and its structure) and their total length.
# Last line: the same file with the structure of Prot4 one letter short,
# so that pair is left out: "leftout", its name, the number of pairs used,
# their total length, and the two lengths of the pair left out.
# Run: /usr/bin/python3 make_hmm_train.py > hmm_train_python.txt
recs, cur = [], None
for line in open("../../../examples/TrainingHMM.fas"):
    line = line.strip()
    if line.startswith(">"):
        recs.append("")
    elif line:
        recs[-1] += line.upper()
sym, st = sorted("ARNDCQEGHILKMFPSTWYV"), sorted("HGIEBTS")
S, K = len(st), len(sym)
trans = [[0] * (S + 1) for _ in range(S + 1)]
emit = [[0] * (K + 1) for _ in range(S + 1)]
si = lambda c: st.index(c) if c in st else S
xi = lambda c: sym.index(c) if c in sym else K
for p in range(0, len(recs) - 1, 2):
    x, y = recs[p], recs[p + 1]
    assert len(x) == len(y)
    for t in range(len(x)):
        emit[si(y[t])][xi(x[t])] += 1
        if t + 1 < len(x):
            trans[si(y[t])][si(y[t + 1])] += 1
print("sequences", len(recs) // 2, "length", sum(len(recs[p]) for p in range(0, len(recs), 2)))
for j in range(S):
    r = sum(trans[j][:S])
    e = sum(emit[j][:K])
    print("trans", st[j], *["%.10f" % (trans[j][k] / r) for k in range(S)])
    print("emit", st[j], *["%.10f" % (emit[j][k] / e) for k in range(K)])
    print("unknown", st[j], trans[j][S], trans[S][j])
print("unknownemit", *[emit[S][k] for k in range(K)])
names = [line.strip()[1:].split()[0] for line in open("../../../examples/TrainingHMM.fas") if line.startswith(">")]
short = list(recs)
short[7] = short[7][:-1]
used = [p for p in range(0, len(short) - 1, 2) if len(short[p]) == len(short[p + 1])]
print("leftout", names[6], len(used), sum(len(short[p]) for p in used), len(short[6]), len(short[7]))
