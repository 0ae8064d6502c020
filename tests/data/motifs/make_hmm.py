# Viterbi paths and forward log-likelihoods by a short numpy reproduction of
# the textbook recursions (log space, ties to the lower state), for the
# apply window's default model and a two-state "occasionally dishonest
# casino". Run: /usr/bin/python3 make_hmm.py > hmm_numpy.txt
import numpy as np

from hmm_recursions import stationary, viterbi_log

def viterbi(T, E, init, x):
    return viterbi_log(np.log(T + 1e-82), np.log(E + 1e-82), np.log(init + 1e-82), x)[0]

def forward_log(T, E, init, x):
    f = init.copy(); s = f.sum(); ll = np.log(s); f /= s
    for t in range(1, len(x)):
        f = (f @ T) * E[:, x[t]]; s = f.sum(); ll += np.log(s); f /= s
    return ll

def run(name, states, symbols, T, E, obs):
    x = [symbols.index(c) for c in obs]
    pi = stationary(T)
    for start, init in (('equilibrium', E[:, x[0]] * pi), ('even', E[:, x[0]] / len(states))):
        path = ''.join(states[i] for i in viterbi(T, E, init, x))
        print(name, start, 'path', path)
        print(name, start, 'loglik', '%.12f' % forward_log(T, E, init, x))
    print(name, 'pi', ' '.join('%.12f' % v for v in pi))

T = np.array([[.8, 0, .2], [.5, .2, .3], [.6, .2, .2]])
E = np.array([[0, .1, .9], [.7, .2, .1], [.3, .4, .3]])
run('default', 'BGN', 'ABC', T, E, 'ACBAC')

rng = np.random.default_rng(20261215)
T2 = np.array([[.95, .05], [.1, .9]])
E2 = np.array([[1 / 6] * 6, [.1] * 5 + [.5]])
s, obs = 0, []
for _ in range(300):
    obs.append('123456'[rng.choice(6, p=E2[s])])
    s = rng.choice(2, p=T2[s])
obs = ''.join(obs)
print('casino obs', obs)
run('casino', 'FL', '123456', T2, E2, obs)
