# Viterbi paths of long event sequences, by a short numpy Viterbi of our own
# in log space with log(0) = -inf (the textbook recursion, no offset, ties
# to the lower state), for the HMM apply window's Run with the first column
# from the equilibrium frequencies. Models: the "occasionally dishonest
# casino" (states F fair, L loaded; rolls 1-6; Durbin et al. 1998, ch. 3)
# on 1,200 and 5,000 rolls drawn from it, and the window's default model
# (states B, G, N; symbols A, B, C; zeros in both matrices) on 1,200 events
# drawn from it. Each block: the model name, the events, the path, and the
# first event (1-based) at which every product of the Viterbi recursion
# lies below the smallest normal double, 2.2250738585072014e-308 (0 when
# none does).
# Run: /usr/bin/python3 make_hmm_viterbi_long.py > hmm_viterbi_long_numpy.txt
import numpy as np

def stationary(T):
    w, v = np.linalg.eig(T.T)
    p = np.real(v[:, np.argmin(abs(w - 1))])
    return p / p.sum()

def viterbi(T, E, init, x):
    with np.errstate(divide='ignore'):
        lT, lE, V = np.log(T), np.log(E), np.log(init)
    tiny = np.log(2.2250738585072014e-308)
    under = 1 if V.max() < tiny else 0
    back = []
    for t in range(1, len(x)):
        cand = V[:, None] + lT                 # [from, to]
        k = np.argmax(cand, axis=0)            # first maximum: lower state wins ties
        back.append(k)
        V = cand[k, np.arange(len(V))] + lE[:, x[t]]
        if not under and V.max() < tiny:
            under = t + 1
    path = [int(np.argmax(V))]
    for k in reversed(back):
        path.append(int(k[path[-1]]))
    return path[::-1], under

def draw(rng, T, E, pi, n):
    s, x = rng.choice(len(pi), p=pi), []
    for _ in range(n):
        x.append(rng.choice(E.shape[1], p=E[s]))
        s = rng.choice(len(pi), p=T[s])
    return x

def run(name, states, symbols, T, E, x):
    pi = stationary(T)
    path, under = viterbi(T, E, E[:, x[0]] * pi, x)
    print(name, len(x))
    print(''.join(symbols[i] for i in x))
    print(''.join(states[i] for i in path))
    print(under)

rng = np.random.default_rng(20260118)
Tc = np.array([[.95, .05], [.1, .9]])
Ec = np.array([[1 / 6] * 6, [.1] * 5 + [.5]])
for n in (1200, 5000):
    run('casino', 'FL', '123456', Tc, Ec, draw(rng, Tc, Ec, stationary(Tc), n))
Td = np.array([[.8, 0, .2], [.5, .2, .3], [.6, .2, .2]])
Ed = np.array([[0, .1, .9], [.7, .2, .1], [.3, .4, .3]])
run('default', 'BGN', 'ABC', Td, Ed, draw(rng, Td, Ed, stationary(Td), 1200))
